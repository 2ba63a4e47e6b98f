#pragma once

#include <array>
#include <cstdint>

namespace zq {

// The 7x11 arrow that points at the estimate, in the image format of the
// graphics screen (84-byte buffer), lit pixels colour 2; its tip is row 0,
// column 3, so put at (c - 3, 157) it points at column c under the axis strip.
struct ArrowSprite {
    std::array<std::uint8_t, 84> image{};
};

inline constexpr float arrowTop = 157;

} // namespace zq
