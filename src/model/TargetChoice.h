#pragma once

#include <array>
#include <string>

namespace zq {

// 1: the mean is approximated; 2: the median.
enum class EstimateTarget { Mean = 1, Median = 2 };

inline constexpr const char* meanName = "MITJANA";
inline constexpr const char* medianName = "MEDIANA";

struct TargetChoice {
    EstimateTarget target = EstimateTarget::Mean;
    std::string targetName;
    std::string otherName;
    // Entry 1: the parameter chosen on the options screen; entry 2: the other.
    std::array<float, 2> parameterValue{};
    // 1 or 2 (= target): the other parameter is not shown; 3: shown at the
    // pupil's request; 5: shown or being approximated after the first pass.
    int otherDisplay = 0;

    float parameter(int entry) const {
        return parameterValue.at(static_cast<std::size_t>(entry - 1));
    }
};

} // namespace zq
