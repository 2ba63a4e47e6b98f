// The band of arrow positions the report says the program accepts, against the
// balance's and the vessels' own verdicts column by column.
#include "report/AcceptedBand.h"
#include "feedback/BalanceCheck.h"
#include "feedback/MedianCheck.h"
#include "model/DistributionStats.h"
#include "model/PreparedExamples.h"

#include <gtest/gtest.h>

#include <random>

namespace zq {
namespace {

std::array<double, 10> asDoubles(const std::array<float, 10>& f) {
    std::array<double, 10> d{};
    std::copy(f.begin(), f.end(), d.begin());
    return d;
}

// The verdict of the judging itself at every column of the axis.
AcceptedBand bandByTheVerdicts(const std::array<float, 10>& frequencies, ReportTarget target) {
    FrequencyTable table{frequencies};
    const float mean = computeStats(table).mean;
    AcceptedBand band;
    int first = 0, last = 0;
    for (int column = 52; column <= 268; ++column) {
        const auto c = static_cast<float>(column);
        const bool accepted = target == ReportTarget::Mean ? balanceGeometry(mean, c).level()
                                                           : medianAccepted(table, c);
        if (accepted) {
            first = band.positions++ == 0 ? column : first;
            last = column;
        }
    }
    band.lowest = estimateValue(static_cast<float>(first));
    band.highest = estimateValue(static_cast<float>(last));
    band.contiguous = last - first + 1 == band.positions;
    return band;
}

void expectSameBand(const std::array<float, 10>& frequencies) {
    for (const ReportTarget target : {ReportTarget::Mean, ReportTarget::Median}) {
        const AcceptedBand reported = acceptedBand(asDoubles(frequencies), target);
        const AcceptedBand judged = bandByTheVerdicts(frequencies, target);
        EXPECT_EQ(reported.positions, judged.positions);
        EXPECT_EQ(reported.lowest, judged.lowest);
        EXPECT_EQ(reported.highest, judged.highest);
        EXPECT_EQ(reported.contiguous, judged.contiguous);
    }
}

TEST(AcceptedBand, IsWhatTheBalanceAndTheVesselsAccept) {
    for (const auto& example : preparedExamples) {
        expectSameBand(example);
    }
    std::mt19937 draw(20);
    std::uniform_int_distribution<int> frequency(0, 14);
    for (int n = 0; n < 200; ++n) {
        std::array<float, 10> f{};
        for (float& v : f) {
            v = static_cast<float>(frequency(draw));
        }
        f[static_cast<std::size_t>(n % 10)] += 1; // never a total of 0
        f[static_cast<std::size_t>(n % 10)] = std::min(f[static_cast<std::size_t>(n % 10)], 14.0f);
        expectSameBand(f);
    }
}

TEST(AcceptedBand, OfSomeDistributions) {
    struct Case {
        std::array<double, 10> frequencies;
        ReportTarget target;
        int positions;
        double lowest, highest;
    };
    const Case cases[] = {
        // Example 12: the mean 7 on 3 positions, the median 7.43 on 2.
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ReportTarget::Mean, 3, 167.0 / 24, 169.0 / 24},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ReportTarget::Median, 2, 178.0 / 24, 179.0 / 24},
        // Every frequency 14: the median only at 5.5.
        {{14, 14, 14, 14, 14, 14, 14, 14, 14, 14}, ReportTarget::Median, 1, 5.5, 5.5},
        // The median on a bar of height 1 between tall ones: a wide band.
        {{0, 0, 0, 12, 9, 5, 1, 5, 9, 12}, ReportTarget::Median, 11, 163.0 / 24, 173.0 / 24},
    };
    for (const Case& c : cases) {
        const AcceptedBand band = acceptedBand(c.frequencies, c.target);
        EXPECT_EQ(band.positions, c.positions);
        EXPECT_NEAR(band.lowest, c.lowest, 1e-6);
        EXPECT_NEAR(band.highest, c.highest, 1e-6);
        EXPECT_TRUE(band.contiguous);
    }
}

} // namespace
} // namespace zq
