#pragma once
// The fourteen prepared examples, written out again for the tests, so that they
// check the program's own copy rather than read their answers from it.

#include "model/FrequencyTable.h"

#include <array>

namespace zq::test {

inline constexpr std::array<std::array<float, 10>, 14> examples = {{
    {2, 4, 6, 8, 10, 10, 8, 6, 4, 2},
    {2, 5, 7, 9, 7, 5, 2, 0, 0, 0},
    {0, 0, 0, 12, 9, 5, 1, 5, 9, 12},
    {10, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 10},
    {1, 2, 3, 0, 0, 0, 0, 0, 0, 1},
    {1, 8, 10, 6, 1, 0, 3, 5, 6, 1},
    {14, 10, 8, 7, 1, 0, 2, 7, 10, 12},
    {1, 6, 14, 8, 6, 5, 3, 3, 2, 1},
    {14, 12, 9, 8, 2, 14, 12, 9, 8, 2},
    {8, 8, 8, 8, 5, 5, 5, 2, 2, 2},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {1, 12, 0, 0, 10, 1, 0, 14, 1, 0},
    {3, 3, 3, 10, 10, 10, 6, 6, 6, 6},
}};

// Example n, 1..14.
inline FrequencyTable example(int n) {
    return FrequencyTable{examples.at(static_cast<std::size_t>(n - 1))};
}

} // namespace zq::test
