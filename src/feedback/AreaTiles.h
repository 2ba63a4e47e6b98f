#pragma once

#include <array>
#include <cstdint>

namespace zq {

// The two fill tiles of the median's illustration, 4 rows of 4 pixels in the
// four-colour mode: magenta crossed by cyan diagonals running down to the right
// (left of the arrow), cyan crossed by magenta diagonals running down to the
// left (right of it). Neither holds black or white, the borders of their fills.
struct AreaTiles {
    std::array<std::uint8_t, 4> left{};
    std::array<std::uint8_t, 4> right{};
};

inline AreaTiles buildAreaTiles() {
    return AreaTiles{{169, 106, 154, 166}, {86, 89, 101, 149}};
}

} // namespace zq
