#pragma once

#include "model/FrequencyTable.h"

#include <functional>

namespace zq {

// A source of uniform reals in [0, 1).
using RandomUnit = std::function<float()>;

// Every frequency drawn from 0..14 with equal chances; a table of ten zeros,
// which has no mean, is drawn again.
FrequencyTable fillRandomTable(const RandomUnit& randomUnit);

// A prepared example chosen with equal chances: its number 1..14.
int pickRandomExample(const RandomUnit& randomUnit);

// One of count examples (a teacher's set) chosen with equal chances: its number 1..count.
int pickRandomExample(const RandomUnit& randomUnit, int count);

} // namespace zq
