#include "model/DistributionStats.h"
#include "model/PreparedExamples.h"
#include "model/RandomDistributions.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace zq {
namespace {

FrequencyTable tableOf(std::array<float, 10> f) {
    return FrequencyTable{f};
}

struct StatsCase {
    std::array<float, 10> frequencies;
    float total;
    float mean;
    float meanColumn;
    float median;
    float medianColumn;
};

class ComputeStats : public testing::TestWithParam<StatsCase> {};

TEST_P(ComputeStats, GivesTotalMeanMedianAndTheirColumns) {
    const StatsCase& c = GetParam();
    const DistributionStats s = computeStats(tableOf(c.frequencies));
    EXPECT_EQ(s.total, c.total);
    EXPECT_FLOAT_EQ(s.mean, c.mean);
    EXPECT_EQ(s.meanColumn, c.meanColumn);
    EXPECT_NEAR(s.median, c.median, 1e-6);
    EXPECT_EQ(s.medianColumn, c.medianColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Distributions, ComputeStats,
    testing::Values(
        // C(5) is exactly half: the median class is 6, the median its lower boundary.
        StatsCase{{2, 4, 6, 8, 10, 10, 8, 6, 4, 2}, 60, 5.5f, 160, 5.5f, 160},
        StatsCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 55, 7, 196, 7.428571f, 206},
        // Empty classes 2 and 3 after half is reached move the median to class 4.
        StatsCase{{1, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 2, 2.5f, 88, 3.5f, 112},
        StatsCase{{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 1.5f, 64, 1.5f, 64},
        StatsCase{{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 1, 52, 1, 52},
        StatsCase{{0, 0, 0, 0, 0, 0, 0, 0, 0, 14}, 14, 10, 268, 10, 268},
        StatsCase{{14, 10, 8, 7, 1, 0, 2, 7, 10, 12}, 71, 5.23f, 154, 4, 124},
        StatsCase{{10, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 11, 1.82f, 72, 1.05f, 53}));

TEST(ComputeStats, SingleClassGivesThatValueForBoth) {
    for (int k = 1; k <= 10; ++k) {
        for (const float f : {1.0f, 7.0f, 14.0f}) {
            FrequencyTable t;
            t[k] = f;
            const DistributionStats s = computeStats(t);
            EXPECT_FLOAT_EQ(s.mean, static_cast<float>(k));
            EXPECT_FLOAT_EQ(s.median, static_cast<float>(k));
            EXPECT_EQ(s.meanColumn, valueColumn(static_cast<float>(k)));
        }
    }
}

TEST(ComputeStats, RefusesAnEmptyTable) {
    EXPECT_THROW(computeStats(FrequencyTable{}), std::invalid_argument);
}

TEST(ValueColumn, MapsTheAxisAndRoundsHalfUp) {
    EXPECT_EQ(valueColumn(1), 52);
    EXPECT_EQ(valueColumn(10), 268);
    EXPECT_EQ(valueColumn(5.5f), 160);
    EXPECT_EQ(valueColumn(1.125f), 55);  // 55.0 exactly
    EXPECT_EQ(valueColumn(4.875f), 145); // 145.0
    EXPECT_EQ(valueColumn(4.88f), 145);  // 145.12
}

TEST(EstimateValue, IsTheValueOfXUnderTheTip) {
    EXPECT_EQ(estimateValue(52), 1.0f);
    EXPECT_EQ(estimateValue(268), 10.0f);
    EXPECT_EQ(estimateValue(190), 6.75f);
    EXPECT_EQ(estimateValue(55), 1.125f);
}

TEST(PreparedExamples, MeansAndTotalsMatchTheirTable) {
    const std::array<std::pair<float, float>, 14> totalAndMean = {{{60, 5.5f},
                                                                   {37, 4},
                                                                   {53, 7},
                                                                   {11, 1.82f},
                                                                   {11, 9.18f},
                                                                   {7, 3.43f},
                                                                   {41, 4.9f},
                                                                   {71, 5.23f},
                                                                   {49, 4.49f},
                                                                   {90, 4.88f},
                                                                   {53, 4.23f},
                                                                   {55, 7},
                                                                   {39, 5.18f},
                                                                   {63, 5.9f}}};
    for (int n = 1; n <= exampleCount; ++n) {
        const DistributionStats s = computeStats(loadExample(n));
        EXPECT_EQ(s.total, totalAndMean[static_cast<std::size_t>(n - 1)].first) << "example " << n;
        EXPECT_FLOAT_EQ(s.mean, totalAndMean[static_cast<std::size_t>(n - 1)].second)
            << "example " << n;
    }
    EXPECT_EQ(loadExample(14), tableOf({3, 3, 3, 10, 10, 10, 6, 6, 6, 6}));
    EXPECT_THROW(loadExample(0), std::out_of_range);
    EXPECT_THROW(loadExample(15), std::out_of_range);
}

TEST(RandomDistributions, RandomTableStaysWithin0To14AndIsNeverEmpty) {
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    std::array<int, 15> seen{};
    for (int n = 0; n < 2000; ++n) {
        const FrequencyTable t = fillRandomTable([&] { return uniform(engine); });
        float total = 0;
        for (const float f : t.frequency) {
            ASSERT_GE(f, 0);
            ASSERT_LE(f, 14);
            ASSERT_EQ(f, static_cast<float>(static_cast<int>(f)));
            ++seen[static_cast<std::size_t>(f)];
            total += f;
        }
        EXPECT_GT(total, 0);
    }
    for (const int count : seen) {
        EXPECT_GT(count, 1000); // 20000 draws over 15 values: about 1333 each
    }
}

TEST(RandomDistributions, TenZerosAreDrawnAgain) {
    int calls = 0;
    // Ten zeros first, then a draw of 0.5 everywhere (7 each).
    const FrequencyTable t = fillRandomTable([&] { return calls++ < 10 ? 0.0f : 0.5f; });
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(t[1], 7);
}

TEST(RandomDistributions, RandomExampleCoversAllFourteenEvenly) {
    std::array<int, 15> count{};
    for (int i = 0; i < 14000; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / 14000.0f;
        ++count[static_cast<std::size_t>(pickRandomExample([u] { return u; }))];
    }
    EXPECT_EQ(count[0], 0);
    for (int n = 1; n <= 14; ++n) {
        EXPECT_EQ(count[static_cast<std::size_t>(n)], 1000) << n;
    }
    EXPECT_EQ(pickRandomExample([] { return 0.99999994f; }), 14);
}

} // namespace
} // namespace zq
