#pragma once
// The verdicts of the balance and of the vessels worked out again from the
// frequencies and the arrow's column alone, without the program's own routines,
// so that a stress run can check every check the program reports. Single
// precision throughout, as the program computes.

#include "model/FrequencyTable.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zq::verdict {

inline float total(const FrequencyTable& table) {
    float n = 0;
    for (int i = 1; i <= 10; ++i) {
        n += table[i];
    }
    return n;
}

// The mean rounded half up to two decimals.
inline float mean(const FrequencyTable& table) {
    float s = 0;
    for (int i = 1; i <= 10; ++i) {
        s += static_cast<float>(i) * table[i];
    }
    const float m = s / total(table);
    return std::floor(100.0f * m + 0.5f) / 100.0f;
}

// The interpolated median: the first class whose cumulative frequency passes
// half the total, entered in proportion. What lies below that class is its
// cumulative frequency less its own, which for tenths is not always the sum
// of the classes below in single precision.
inline float median(const FrequencyTable& table) {
    const float half = total(table) * 0.5f;
    float reached = 0;
    for (int j = 1; j <= 10; ++j) {
        reached += table[j];
        if (reached > half) {
            const float below = reached - table[j];
            return static_cast<float>(j) + (half - below) / table[j] - 0.5f;
        }
    }
    return 10.5f; // not reached for a total above 0
}

inline float estimateAt(float arrowColumn) {
    return (arrowColumn - 28.0f) / 24.0f;
}

// The balance is level when both rounded ends of the beam lie on the same row.
inline bool meanAccepted(const FrequencyTable& table, float arrowColumn) {
    const float e = estimateAt(arrowColumn);
    const float d = mean(table) - e;
    const float longerArm = std::max(10.0f - e, e - 1.0f);
    const float s = 2.75f / (longerArm + 4.0f);
    const float maxTilt = std::atan(s / std::sqrt(1.0f - s * s));
    const float tilt = std::fabs(d) >= 2.0f ? (d > 0 ? maxTilt : -maxTilt) : d * maxTilt * 0.5f;
    const float y1 = std::floor(34.0f - (8.0f * e - 4.0f) * std::sin(tilt) + 0.5f);
    const float y2 = std::floor(34.0f + (8.0f * (10.0f - e) + 4.0f) * std::sin(tilt) + 0.5f);
    return y1 == y2;
}

// The vessels are filled 2 pixels a unit of area while the total fits them
// (114 rows for half of it), and scaled down to fit above that.
inline std::pair<float, float> vesselLevels(const FrequencyTable& table, float arrowColumn) {
    const float e = estimateAt(arrowColumn);
    const int k = static_cast<int>(std::floor(e + 0.5f));
    float left = 0;
    for (int i = 1; i < k; ++i) {
        left += table[i];
    }
    left += table[k] * (e - static_cast<float>(k) + 0.5f);
    float right = table[k] * (static_cast<float>(k) - e + 0.5f);
    for (int i = k + 1; i <= 10; ++i) {
        right += table[i];
    }
    const float n = total(table);
    const float pixelsPerUnit = n <= 114.0f ? 2.0f : 228.0f / n;
    const float leftLevel = std::min(std::floor(pixelsPerUnit * left + 0.5f), 114.0f);
    const float rightLevel = std::min(std::floor(pixelsPerUnit * right + 0.5f), 114.0f);
    return {leftLevel, rightLevel};
}

// The accepted columns of the axis: those with equal levels; where no column
// gives equal levels (the halving point on a tall bar), those whose levels
// differ least.
inline std::vector<int> medianAcceptedColumns(const FrequencyTable& table) {
    std::vector<float> gaps;
    for (int column = 52; column <= 268; ++column) {
        const auto [l, r] = vesselLevels(table, static_cast<float>(column));
        gaps.push_back(l > r ? l - r : r - l);
    }
    const float smallest = *std::min_element(gaps.begin(), gaps.end());
    std::vector<int> accepted;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        if (gaps[i] == smallest) {
            accepted.push_back(52 + static_cast<int>(i));
        }
    }
    return accepted;
}

inline bool medianAccepted(const FrequencyTable& table, float arrowColumn) {
    const std::vector<int> accepted = medianAcceptedColumns(table);
    return std::find(accepted.begin(), accepted.end(), static_cast<int>(arrowColumn)) !=
           accepted.end();
}

} // namespace zq::verdict
