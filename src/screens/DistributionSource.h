#pragma once

#include "model/FrequencyTable.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

#include <optional>
#include <string>

namespace zq {

struct ChosenDistribution {
    FrequencyTable table;
    std::string source; // "typed", "random", "example" or "random-example"
    std::optional<int> example;
};

// The menu of the four sources of a distribution; returns the table with the
// screen cleared in light grey on blue and the cursor visible.
ChosenDistribution chooseDistributionSource(Machine& machine, const LessonSettings& lesson);

// The pupil types the ten frequencies (0..14, not all 0).
FrequencyTable enterFrequencies(Machine& machine, const LessonSettings& lesson);

} // namespace zq
