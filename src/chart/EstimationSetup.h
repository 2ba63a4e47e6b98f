#pragma once

#include "chart/ArrowSprite.h"
#include "chart/GlyphFont.h"
#include "platform/Machine.h"

#include <string_view>

namespace zq {

// Draws the heading "ESTIMACIÓ DE LA " + targetName, builds the arrow from its
// outline and captures it (holding the arrow alone), removes it again, and draws
// the readout box and the stop prompt.
ArrowSprite prepareEstimation(Machine& machine, const GlyphFont& font, std::string_view targetName);

} // namespace zq
