#pragma once

#include "model/FrequencyTable.h"

namespace zq {

// What the chart and the illustrations read of a distribution, all in single
// precision as the pupil's arithmetic is done.
struct DistributionStats {
    float total = 0;
    float mean = 0;         // rounded half up to two decimals
    float meanColumn = 0;   // valueColumn(mean)
    float median = 0;       // interpolated, not rounded
    float medianColumn = 0; // valueColumn(median)
    bool operator==(const DistributionStats&) const = default;
};

// The chart puts the value v of X at column 24v + 28: 1 at 52, 10 at 268.
float valueColumn(float v);

// The value of X under the arrow's tip at a column: (arrowColumn - 28) / 24,
// the estimate the pupil's arrow stands for.
float estimateValue(float arrowColumn);

// Needs a total of at least 1; the sources of a table never hand over less.
DistributionStats computeStats(const FrequencyTable& table);

} // namespace zq
