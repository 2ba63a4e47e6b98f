#pragma once

#include <array>

namespace zq {

// F(1)..F(10): the frequencies of the values 1..10 of X, whole numbers 0..14
// held as single-precision reals.
struct FrequencyTable {
    std::array<float, 10> frequency{};

    // F(value), for value 1..10.
    float operator[](int value) const { return frequency.at(static_cast<std::size_t>(value - 1)); }
    float& operator[](int value) { return frequency.at(static_cast<std::size_t>(value - 1)); }
    bool operator==(const FrequencyTable&) const = default;
};

} // namespace zq
