#pragma once

#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// Lists the fourteen prepared examples and asks for the number of one; returns
// that number, 1..14.
int chooseExample(Machine& machine, const LessonSettings& lesson);

} // namespace zq
