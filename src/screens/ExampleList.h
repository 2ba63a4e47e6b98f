#pragma once

#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// Lists the fourteen prepared examples, or the lesson's own set where it has
// one, and asks for the number of one; returns that number, 1..14 (1..N).
int chooseExample(Machine& machine, const LessonSettings& lesson);

} // namespace zq
