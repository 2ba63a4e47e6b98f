#include "model/DistributionStats.h"

#include <cmath>
#include <stdexcept>

namespace zq {

float valueColumn(float v) {
    return std::floor(24.0f * v + 28.5f);
}

float estimateValue(float arrowColumn) {
    return (arrowColumn - 28.0f) / 24.0f;
}

DistributionStats computeStats(const FrequencyTable& table) {
    float sum = 0;
    float total = 0;
    for (int i = 1; i <= 10; ++i) {
        sum += static_cast<float>(i) * table[i];
        total += table[i];
    }
    if (!(total >= 1)) {
        throw std::invalid_argument("a distribution needs a total of at least 1");
    }
    DistributionStats stats;
    stats.total = total;
    stats.mean = std::floor(100.0f * (sum / total) + 0.5f) / 100.0f;
    stats.meanColumn = valueColumn(stats.mean);

    // The median class is the first whose cumulative frequency exceeds half
    // strictly; a class that ends exactly at half hands over to the next
    // non-empty one, whose lower boundary is then the median.
    const float half = total * 0.5f;
    float cumulative = 0;
    for (int j = 1; j <= 10; ++j) {
        cumulative += table[j];
        if (cumulative > half) {
            const float below = cumulative - table[j];
            stats.median = static_cast<float>(j) + (half - below) / table[j] - 0.5f;
            break;
        }
    }
    stats.medianColumn = valueColumn(stats.median);
    return stats;
}

} // namespace zq
