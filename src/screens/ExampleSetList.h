#pragma once

#include "model/ExampleSet.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// Lists a teacher's set by its title and the number and name of each of its
// distributions, a page at a time where they do not fit (PgDn and PgUp turn
// the pages), and asks for the number of one; returns that number, 1..N.
int chooseSetExample(Machine& machine, const LessonSettings& lesson, const ExampleSet& set);

} // namespace zq
