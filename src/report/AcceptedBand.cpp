/*
 * Puts the arrow on each column of the axis in turn and reduces the verdicts to one band. For the
 * mean, one computed mean is judged against each column by the balance geometry; for the median,
 * the columns are compared with one another by their level difference. Both ways fill the same
 * vector, one verdict per column from the leftmost, which a single pass then turns into a count,
 * two estimates and a flag.
 */
#include "report/AcceptedBand.h"

#include "estimate/ArrowAdjust.h"
#include "feedback/BalanceCheck.h"
#include "feedback/MedianCheck.h"
#include "model/DistributionStats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zq {
namespace {

constexpr int firstColumn = static_cast<int>(leftmostArrowColumn);
constexpr int lastColumn = static_cast<int>(rightmostArrowColumn);

// The vessels' verdict for every column at once: the levels' differences are
// found once, where asking the verdict column by column would look for the
// least difference again for each.
std::vector<bool> medianVerdicts(const FrequencyTable& table) {
    std::vector<float> differences;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const MedianLevels m = medianLevels(table, static_cast<float>(column));
        differences.push_back(std::fabs(m.leftLevel - m.rightLevel));
    }
    const float least = *std::min_element(differences.begin(), differences.end());
    std::vector<bool> verdicts;
    for (const float here : differences) {
        // Exact comparison works because least is a copy of one of these floats. Differences 0.5,
        // 0.25, 0.25 accept the last two; 0.5, 0, 0.25 accept only the middle one.
        verdicts.push_back(here == 0 || (least > 0 && here == least));
    }
    return verdicts;
}

} // namespace

AcceptedBand acceptedBand(const std::array<double, 10>& frequencies, ReportTarget target) {
    FrequencyTable table;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        table.frequency[i] = static_cast<float>(frequencies[i]);
    }
    std::vector<bool> verdicts;
    if (target == ReportTarget::Mean) {
        const float mean = computeStats(table).mean;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            verdicts.push_back(balanceGeometry(mean, static_cast<float>(column)).level());
        }
    } else {
        verdicts = medianVerdicts(table);
    }
    AcceptedBand band;
    int first = 0, last = -1;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        if (!verdicts[static_cast<std::size_t>(column - firstColumn)]) {
            continue;
        }
        if (band.positions == 0) {
            first = column;
        }
        ++band.positions;
        last = column;
    }
    // With nothing accepted the band keeps its defaults, so positions must be read before the
    // estimates.
    if (band.positions > 0) {
        band.lowest = estimateValue(static_cast<float>(first));
        band.highest = estimateValue(static_cast<float>(last));
        // Columns 30 to 33 span 33 - 30 + 1 = 4 positions; only 3 accepted among them means a gap.
        band.contiguous = last - first + 1 == band.positions;
    }
    return band;
}

} // namespace zq
