#pragma once

#include "platform/Machine.h"

#include <array>
#include <cstdint>

namespace zq {

// One glyph of 8 row values for every code of code page 850 from 32 on; codes
// 32..38 and those the table leaves out draw nothing.
struct GlyphFont {
    static constexpr int firstCode = 32;
    std::array<std::array<std::uint8_t, 8>, 256> glyphs{};
    // The 32-byte image put for each character; its header is taken from the
    // display at start-up (see buildGlyphFont).
    std::array<std::uint8_t, 32> glyphImage{};
};

// Takes the image header from a 16x8 block of the 640x200 mode, which in the
// four-colour mode describes exactly an 8x8 block of 2 bytes a row, then fills
// the glyphs. Leaves the display cleared in the 640x200 mode.
GlyphFont buildGlyphFont(Machine& machine);

} // namespace zq
