#pragma once
// Which arrow positions the program accepts for a distribution and a target,
// found by stepping the arrow across the whole axis through the same judging
// the balance and the vessels do.

#include "report/ClassLog.h"

#include <array>

namespace zq {

struct AcceptedBand {
    int positions = 0;      // arrow positions accepted, each 1/24 unit apart
    double lowest = 0;      // the lowest accepted estimate, in units of X
    double highest = 0;     // the highest accepted estimate
    bool contiguous = true; // no rejected position between the lowest and the highest
};

// Needs a total of at least 1, as the program does.
AcceptedBand acceptedBand(const std::array<double, 10>& frequencies, ReportTarget target);

} // namespace zq
