#include "model/RandomDistributions.h"

#include "model/PreparedExamples.h"

#include <algorithm>
#include <cmath>

namespace zq {

FrequencyTable fillRandomTable(const RandomUnit& randomUnit) {
    for (;;) {
        FrequencyTable table;
        for (int i = 1; i <= 10; ++i) {
            table[i] = std::min(std::floor(randomUnit() * 15.0f), 14.0f);
        }
        if (std::any_of(table.frequency.begin(), table.frequency.end(),
                        [](float f) { return f > 0; })) {
            return table;
        }
    }
}

int pickRandomExample(const RandomUnit& randomUnit) {
    return pickRandomExample(randomUnit, exampleCount);
}

int pickRandomExample(const RandomUnit& randomUnit, int count) {
    const float n = std::floor(randomUnit() * static_cast<float>(count)) + 1.0f;
    return std::clamp(static_cast<int>(n), 1, count);
}

} // namespace zq
