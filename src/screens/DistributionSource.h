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
    std::optional<std::string> exampleName; // an example of a teacher's set: its name (UTF-8)
};

// The menu of the four sources of a distribution (those the lesson offers;
// none when it offers one alone); returns the table with the screen cleared in
// light grey on blue and the cursor visible. The examples are the teacher's
// set where the lesson has one.
ChosenDistribution chooseDistributionSource(Machine& machine, const LessonSettings& lesson);

// The pupil types the ten frequencies (0..14, not all 0).
FrequencyTable enterFrequencies(Machine& machine, const LessonSettings& lesson);

} // namespace zq
