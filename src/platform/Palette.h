#pragma once
// The colours of the emulated colour graphics adapter, as 0xRRGGBB.

#include <array>
#include <cstdint>

namespace zq {

inline constexpr std::array<std::uint32_t, 16> textColourRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Mode 1 with the program's palette: black background, cyan, magenta, white.
inline constexpr std::array<std::uint32_t, 4> mode1ColourRgb = {0x000000, 0x55FFFF, 0xFF55FF,
                                                                0xFFFFFF};

inline constexpr std::array<std::uint32_t, 2> mode2ColourRgb = {0x000000, 0xFFFFFF};

} // namespace zq
