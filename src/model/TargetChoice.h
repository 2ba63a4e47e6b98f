#pragma once

#include "texts/LessonSettings.h"

#include <array>
#include <string>
#include <string_view>

namespace zq {

// 1: the mean is approximated; 2: the median.
enum class EstimateTarget { Mean = 1, Median = 2 };

// The targets as the log names them, the same in every language: the report
// reads them as keys. The pupil reads shownTargetName.
inline constexpr const char* meanKey = "MITJANA";
inline constexpr const char* medianKey = "MEDIANA";

constexpr const char* targetKey(EstimateTarget target) {
    return target == EstimateTarget::Mean ? meanKey : medianKey;
}

// The target's name in capitals as the lesson's language writes it on the chart
// and the text screens: letters of code page 437 and of the glyph font alike.
inline std::string_view shownTargetName(const LessonSettings& lesson, EstimateTarget target) {
    return lesson.texts().text(target == EstimateTarget::Mean ? TextId::chart_name_mean
                                                              : TextId::chart_name_median);
}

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
    // The names shown (shownTargetName) of the target and of the other parameter.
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
