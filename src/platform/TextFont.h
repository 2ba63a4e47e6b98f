#pragma once
// The 8x8 CP437 font of the text screen and of text written in graphics modes.

#include <array>
#include <cstdint>

namespace zq {

// Row 0 first; bit 7 is the leftmost pixel.
using TextGlyph = std::array<std::uint8_t, 8>;

const TextGlyph& textGlyph(std::uint8_t code);
// Whether the console font had a glyph for the character of this code.
bool textFontHasGlyph(std::uint8_t code);

} // namespace zq
