#include "feedback/BalanceCheck.h"

#include "estimate/ArrowSweep.h"
#include "support/ChartScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace zq {
namespace {

using test::ChartScene;
using test::pixelAt;

constexpr std::array<float, 10> allOnes = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::array<float, 10> twoHumps = {14, 12, 9, 8, 2, 14, 12, 9, 8, 2};
constexpr std::array<float, 10> oneToTen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// A scene whose sweep is stopped at once (tip 53), so that the bottom band is
// black as the illustrations expect; the rest of the script is for the checks.
struct Balance {
    Balance(std::string_view checks, std::array<float, 10> frequencies)
        : scene("space " + std::string(checks), frequencies) {
        sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
    }
    bool check(float arrowColumn) {
        return checkMeanEstimate(scene.machine, scene.lesson, scene.font, scene.arrow, scene.table,
                                 scene.stats.mean, arrowColumn);
    }
    ChartScene scene;
};

struct BandCase {
    std::array<float, 10> frequencies;
    float mean;
    int from, to; // the columns tried
    std::set<int> accepted;
};

class BalanceBand : public testing::TestWithParam<BandCase> {};

TEST_P(BalanceBand, AcceptsExactlyTheColumnsNextToTheMean) {
    const BandCase& c = GetParam();
    std::string spaces;
    for (int column = c.from; column <= c.to; ++column) {
        spaces += "space ";
    }
    Balance b(spaces, c.frequencies);
    ASSERT_FLOAT_EQ(b.scene.stats.mean, c.mean);
    std::set<int> accepted;
    for (int column = c.from; column <= c.to; ++column) {
        const auto tip = static_cast<float>(column);
        const bool verdict = b.check(tip);
        EXPECT_EQ(verdict, balanceGeometry(c.mean, tip).level()) << "column " << column;
        if (verdict) {
            accepted.insert(column);
        }
    }
    EXPECT_EQ(accepted, c.accepted);
}

// For 1..10 (mean 7 at 196), one pixel off: |A| = 0.0058, so the 52-pixel arm
// moves its end 0.30 rows and the 28-pixel arm 0.16: both round to row 34.
INSTANTIATE_TEST_SUITE_P(Distributions, BalanceBand,
                         testing::Values(BandCase{allOnes, 5.5f, 150, 170, {159, 160, 161}},
                                         BandCase{twoHumps, 4.88f, 135, 155, {144, 145, 146}},
                                         BandCase{oneToTen, 7, 186, 206, {195, 196, 197}}));

TEST(BalanceGeometry, TheBeamLeansDownOnTheSideOfTheMean) {
    // The mean 7 right of the estimate 6.75: the right end is lower (a larger row).
    const BalanceGeometry right = balanceGeometry(7, 190);
    EXPECT_GT(right.tiltAngle, 0);
    EXPECT_GT(right.y2, right.y1);
    // The mean left of the estimate: the left end is lower.
    const BalanceGeometry left = balanceGeometry(7, 214);
    EXPECT_LT(left.tiltAngle, 0);
    EXPECT_GT(left.y1, left.y2);
}

struct TiltCase {
    float arrowColumn;
    float maxTiltSine; // 2.75 / (longer arm + 4)
    float shareOfMaxTilt;
};

TEST(BalanceGeometry, TiltGrowsWithTheDistanceUpToTheLimitAtTwo) {
    // Mean 5.5; the estimate E at (column - 28) / 24, the longer arm 10 - E or E - 1.
    const TiltCase cases[] = {
        {100, 2.75f / 11.0f, 1},     // E 3, distance 2.5
        {112, 2.75f / 10.5f, 1},     // E 3.5, distance 2: the limit is reached
        {52, 2.75f / 13.0f, 1},      // E 1, distance 4.5
        {214, 2.75f / 10.75f, -1},   // E 7.75, distance -2.25
        {268, 2.75f / 13.0f, -1},    // E 10, distance -4.5
        {136, 2.75f / 9.5f, 0.5f},   // E 4.5, distance 1
        {172, 2.75f / 9.0f, -0.25f}, // E 6, distance -0.5
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.arrowColumn);
        const BalanceGeometry g = balanceGeometry(5.5f, c.arrowColumn);
        EXPECT_NEAR(g.maxTilt, std::asin(c.maxTiltSine), 1e-6);
        EXPECT_NEAR(g.tiltAngle, c.shareOfMaxTilt * g.maxTilt, 1e-6);
    }
}

TEST(BalanceGeometry, BeamEndsAtFullTilt) {
    // E 3 with the mean 5.5: sin A = 0.25; the arms are 20 and 60 pixels long.
    const BalanceGeometry g = balanceGeometry(5.5f, 100);
    EXPECT_EQ(g.y1, 29);
    EXPECT_EQ(g.y2, 49);
    EXPECT_NEAR(g.x1, 24 - 20 * std::sqrt(1 - 0.0625f), 1e-4);
    EXPECT_NEAR(g.x2, 24 + 60 * std::sqrt(1 - 0.0625f), 1e-4);
    // Level, the beam runs from value 0.5 to 10.5 on row 34.
    const BalanceGeometry level = balanceGeometry(5.5f, 160);
    EXPECT_EQ(level.tiltAngle, 0);
    EXPECT_EQ(level.x1, 4);
    EXPECT_EQ(level.x2, 84);
    EXPECT_EQ(level.y1, 34);
    EXPECT_EQ(level.y2, 34);
}

// The balance as it stands while it waits for the space bar.
TEST(BalancePicture, ShowsFrameFulcrumBeamAndOneWeightPerNonEmptyValue) {
    // Values 2 and 9 are empty; the mean 5.5 puts the fulcrum at x 44.
    ChartScene scene("space", {1, 0, 1, 1, 1, 1, 1, 1, 0, 1});
    sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
    EXPECT_THROW(checkMeanEstimate(scene.machine, scene.lesson, scene.font, scene.arrow,
                                   scene.table, scene.stats.mean, 160),
                 ScriptEnded);
    const Machine& m = scene.machine;

    // The fulcrum: the arrow with its tip at (44, 34).
    const auto fulcrum = [](int x, int y) {
        return x >= 41 && x <= 47 && y >= 34 && y <= 44 &&
               test::arrowRows[static_cast<std::size_t>(y - 34)][x - 41] == '#';
    };
    // A weight of frequency 1: 1.5 rows, rounded, above the beam at x = 8i.
    const auto weight = [](int x, int y) {
        const int value = x / 8;
        return (y == 32 || y == 33) && x % 8 == 0 && value >= 1 && value <= 10 && value != 2 &&
               value != 9;
    };
    for (int y = 0; y <= 56; ++y) {
        for (int x = 0; x <= 88; ++x) {
            int expected = 0;
            if (x == 0 || x == 88 || y == 0 || y == 56) {
                expected = 1; // the frame
            } else if (y == 34 && x >= 4 && x <= 84) {
                expected = 1; // the beam, over the fulcrum's tip
            } else if (fulcrum(x, y) || weight(x, y)) {
                expected = 2;
            }
            ASSERT_EQ(pixelAt(m, x, y), expected) << "at " << x << "," << y;
        }
    }
}

TEST(BalancePicture, WeightsStandOnTheBeamAsTallAsOneAndAHalfRowsAUnit) {
    ChartScene scene("space", oneToTen);
    sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
    EXPECT_THROW(checkMeanEstimate(scene.machine, scene.lesson, scene.font, scene.arrow,
                                   scene.table, 7, 196),
                 ScriptEnded);
    // The top row of the weight of value i (frequency i) at x = 8i; its foot is
    // row 33, just above the level beam. Half rows round upward.
    const int tops[] = {32, 30, 29, 27, 26, 24, 23, 21, 20, 18};
    for (int i = 1; i <= 10; ++i) {
        const int x = 8 * i;
        SCOPED_TRACE(testing::Message() << "value " << i);
        EXPECT_EQ(pixelAt(scene.machine, x, tops[i - 1] - 1), 0);
        for (int y = tops[i - 1]; y <= 33; ++y) {
            EXPECT_EQ(pixelAt(scene.machine, x, y), 2) << "row " << y;
        }
        EXPECT_EQ(pixelAt(scene.machine, x, 34), 1);
    }
}

TEST(BalancePicture, AtFullTiltTheBeamRunsFromRow29ToRow49) {
    ChartScene scene("space", allOnes);
    sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
    EXPECT_THROW(checkMeanEstimate(scene.machine, scene.lesson, scene.font, scene.arrow,
                                   scene.table, 5.5f, 100),
                 ScriptEnded);
    const BalanceGeometry g = balanceGeometry(5.5f, 100);
    EXPECT_EQ(pixelAt(scene.machine, static_cast<int>(std::floor(g.x1 + 0.5f)), 29), 1);
    EXPECT_EQ(pixelAt(scene.machine, static_cast<int>(std::floor(g.x2 + 0.5f)), 49), 1);
    EXPECT_EQ(pixelAt(scene.machine, 24, 34), 1); // it turns about the fulcrum's tip
}

class BalanceRestore : public testing::TestWithParam<float> {};

TEST_P(BalanceRestore, LeavesTheScreenExactlyAsItWas) {
    // Tall bars of the values 1 and 2 reach under the frame.
    Balance b("space", {14, 13, 2, 5, 0, 7, 1, 3, 9, 4});
    const float tip = GetParam();
    // The arrow on the axis where the estimate is, as the sweep leaves it.
    b.scene.screen().putImage(Point{50, arrowTop}, b.scene.arrow.image);
    b.scene.screen().putImage(Point{tip - 3, arrowTop}, b.scene.arrow.image);
    const std::vector<int> before = test::wholeScreen(b.scene.machine);
    b.check(tip);
    EXPECT_EQ(test::differences(before, test::wholeScreen(b.scene.machine)),
              std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(LevelAndLeaning, BalanceRestore,
                         testing::Values(52.0f, 100.0f, 130.0f, 220.0f, 268.0f));

} // namespace
} // namespace zq
