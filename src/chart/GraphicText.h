#pragma once

#include "chart/GlyphFont.h"
#include "platform/Machine.h"

#include <string_view>

namespace zq {

// Draws text in the glyph font's codes (code page 850) on the four-colour
// screen by exclusive-or, in 4x8 cells from (x, y), colour 1..3: drawing the
// same text again erases it. Each character advances 4 pixels, a capital N one
// more (its glyph is 4 pixels wide).
void drawGraphicText(Machine& machine, const GlyphFont& font, std::string_view text, float x,
                     float y, int colour);

// Width in pixels of a text drawn with drawGraphicText.
float graphicTextWidth(std::string_view text);

} // namespace zq
