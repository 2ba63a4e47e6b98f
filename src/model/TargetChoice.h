#pragma once

#include <array>
#include <string>

namespace zq {

// 1: the mean is approximated; 2: the median.
enum class EstimateTarget { Mean = 1, Median = 2 };

inline constexpr const char* meanName = "MITJANA";
inline constexpr const char* medianName = "MEDIANA";

// Whether the other parameter's value is on the chart, and why. Its numbers are
// the program's own (the state JSON shows them): while it is not shown, the
// number of the target.
enum class OtherDisplay {
    HiddenWhileMean = 1,
    HiddenWhileMedian = 2,
    Requested = 3,      // shown at the pupil's request on the options screen
    AfterFirstPass = 5, // shown, or being approximated, after the first pass
};

// Not shown while the target is approximated.
constexpr OtherDisplay otherHidden(EstimateTarget target) {
    return target == EstimateTarget::Mean ? OtherDisplay::HiddenWhileMean
                                          : OtherDisplay::HiddenWhileMedian;
}

// Whether the other parameter's value stands on the chart.
constexpr bool otherShown(OtherDisplay display) {
    return display == OtherDisplay::Requested || display == OtherDisplay::AfterFirstPass;
}

struct TargetChoice {
    EstimateTarget target = EstimateTarget::Mean;
    std::string targetName;
    std::string otherName;
    // Entry 1: the parameter chosen on the options screen; entry 2: the other.
    std::array<float, 2> parameterValue{};
    OtherDisplay otherDisplay = OtherDisplay::HiddenWhileMean;

    float parameter(int entry) const {
        return parameterValue.at(static_cast<std::size_t>(entry - 1));
    }
};

} // namespace zq
