#include "feedback/MedianCheck.h"

#include "estimate/ArrowSweep.h"
#include "support/ChartScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zq {
namespace {

using test::ChartScene;
using test::pixelAt;

using Frequencies = std::array<float, 10>;

constexpr Frequencies allOnes = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr Frequencies allFourteen = {14, 14, 14, 14, 14, 14, 14, 14, 14, 14};

// The tiles' pictures: magenta with cyan where x - y = 3 (mod 4) left of the
// arrow, cyan with magenta where x + y = 3 (mod 4) right of it.
int leftTileColour(int x, int y) {
    return ((x - y) % 4 + 4) % 4 == 3 ? 1 : 2;
}
int rightTileColour(int x, int y) {
    return (x + y) % 4 == 3 ? 2 : 1;
}

// A scene whose sweep is stopped at once (tip 53), so that the bottom band is
// black as the illustrations expect; the rest of the script is for the checks.
struct Vessels {
    Vessels(std::string_view checks, Frequencies frequencies)
        : scene("space " + std::string(checks), frequencies, EstimateTarget::Median) {
        sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
    }
    bool check(float arrowColumn) {
        return checkMedianEstimate(scene.machine, scene.lesson, scene.font, scene.table, tiles,
                                   chartSave, arrowColumn);
    }
    ChartScene scene;
    AreaTiles tiles = buildAreaTiles();
    ChartSaveBuffer chartSave{};
};

struct BandCase {
    const char* name;
    Frequencies frequencies;
    std::set<int> accepted;
};

std::set<int> columnsFromTo(int from, int to) {
    std::set<int> columns;
    for (int c = from; c <= to; ++c) {
        columns.insert(c);
    }
    return columns;
}

class MedianBand : public testing::TestWithParam<BandCase> {};

TEST_P(MedianBand, AcceptsExactlyItsBand) {
    const BandCase& c = GetParam();
    const FrequencyTable table = test::tableOf(c.frequencies);
    std::set<int> accepted;
    for (int column = 52; column <= 268; ++column) {
        if (medianAccepted(table, static_cast<float>(column))) {
            accepted.insert(column);
        }
    }
    EXPECT_EQ(accepted, c.accepted);

    // The illustration gives the same verdicts, around the band and in it.
    const int from = *c.accepted.begin() - 3 < 52 ? 52 : *c.accepted.begin() - 3;
    const int to = *c.accepted.rbegin() + 3;
    std::string spaces;
    for (int column = from; column <= to; ++column) {
        spaces += "space space ";
    }
    Vessels v(spaces, c.frequencies);
    for (int column = from; column <= to; ++column) {
        EXPECT_EQ(v.check(static_cast<float>(column)), c.accepted.contains(column))
            << "column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Distributions, MedianBand,
    testing::Values(
        BandCase{"AllOnes", allOnes, columnsFromTo(155, 165)},
        BandCase{"Symmetric", {2, 4, 6, 8, 10, 10, 8, 6, 4, 2}, {160}},
        // Wider over the low bar of value 5 than over the tall bar of value 6.
        BandCase{"TwoHumps", {14, 12, 9, 8, 2, 14, 12, 9, 8, 2}, {158, 159, 160}},
        BandCase{"TallFirstBar", {10, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {53}},
        // A total of 140: at 2 pixels a unit both vessels would overflow over
        // 138..182; scaled so that half the total just fills a vessel, only the
        // middle passes.
        BandCase{"AllFourteen", allFourteen, {160}},
        // A total of 112, below the scaling: two empty classes in the middle
        // leave the areas equal over the whole gap 4.5..6.5.
        BandCase{"GapInTheMiddle", {14, 14, 14, 14, 0, 0, 14, 14, 14, 14}, columnsFromTo(136, 184)},
        // A total of 116, just above: at 2 pixels a unit both levels
        // would be 114 over 145..175.
        BandCase{
            "JustAboveTheScaling", {14, 14, 14, 14, 2, 2, 14, 14, 14, 14}, columnsFromTo(157, 163)},
        // The halving point on the tall bar of value 7: column 189 gives the
        // levels 79 and 81, column 190 gives 81 and 80, none gives equal ones.
        // The pupil's best column is accepted rather than none at all.
        BandCase{"NoEqualLevelsAnywhere", {10, 12, 8, 2, 5, 0, 13, 14, 2, 14}, {190}}),
    [](const testing::TestParamInfo<BandCase>& info) { return info.param.name; });

struct LevelCase {
    Frequencies frequencies;
    float arrowColumn;
    float leftArea, rightArea;
    float leftLevel, rightLevel;
};

TEST(MedianLevels, AreasAndLevelsOfTheTwoVessels) {
    const LevelCase cases[] = {
        // E = 5.083 in the bar of value 5: 0.583 of it lies left of the tip.
        {allOnes, 150, 4.583333f, 5.416667f, 9, 11},
        {allOnes, 160, 5, 5, 10, 10},
        {{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 52, 0, 1, 0, 2},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 52, 0.5f, 1.5f, 1, 3},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 268, 1.5f, 0.5f, 3, 1},
        // A total of 114 still has 2 pixels a unit; the right level is limited.
        {{14, 14, 14, 14, 14, 14, 14, 14, 1, 1}, 52, 7, 107, 14, 114},
        {{14, 14, 14, 14, 0, 0, 14, 14, 14, 14}, 160, 56, 56, 112, 112},
        // A total of 140: 228/140 pixels a unit, half the total fills a vessel.
        {allFourteen, 160, 70, 70, 114, 114},
        {allFourteen, 159, 69.416667f, 70.583333f, 113, 114},
        {allFourteen, 52, 7, 133, 11, 114},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "column " << c.arrowColumn << ", F(1) " << c.frequencies[0]);
        const MedianLevels m = medianLevels(test::tableOf(c.frequencies), c.arrowColumn);
        EXPECT_NEAR(m.leftArea, c.leftArea, 1e-4);
        EXPECT_NEAR(m.rightArea, c.rightArea, 1e-4);
        EXPECT_EQ(m.leftLevel, c.leftLevel);
        EXPECT_EQ(m.rightLevel, c.rightLevel);
    }
}

// --- the first stage: the chart hatched left and right of the cut -----------------

constexpr Frequencies withEmptyBars = {2, 0, 4, 4, 4, 4, 4, 4, 0, 2};

struct HatchCase {
    int tip;
    std::set<int> plainColumns; // bar columns that keep their plain magenta
    Frequencies frequencies = withEmptyBars;
};

class Hatching : public testing::TestWithParam<HatchCase> {};

TEST_P(Hatching, SplitsTheChartAtTheTipAndHatchesEachSideWithItsTile) {
    const HatchCase& c = GetParam();
    ChartScene scene("space", c.frequencies, EstimateTarget::Median);
    sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
    const std::vector<int> before = test::wholeScreen(scene.machine);
    AreaTiles tiles = buildAreaTiles();
    ChartSaveBuffer save{};
    // The script ends while the hatched chart waits for the space bar.
    EXPECT_THROW(checkMedianEstimate(scene.machine, scene.lesson, scene.font, scene.table, tiles,
                                     save, static_cast<float>(c.tip)),
                 ScriptEnded);

    const auto inBar = [&](int x, int y) {
        for (int k = 1; k <= 10; ++k) {
            const float f = scene.table[k];
            if (f > 0 && x >= 24 * k + 18 && x <= 24 * k + 40 &&
                y >= 144 - 8 * static_cast<int>(f) && y <= 143) {
                return true;
            }
        }
        return false;
    };
    for (int y = 0; y <= 199; ++y) {
        for (int x = 0; x <= 319; ++x) {
            int expected = before[static_cast<std::size_t>(y * 320 + x)];
            if (y == 144) {
                expected = 0; // the top row of the strip closes the bars in
            } else if (y < 144 && inBar(x, y)) {
                if (x == c.tip) {
                    expected = 0; // the cut
                } else if (c.plainColumns.contains(x)) {
                    expected = 2;
                } else {
                    expected = x < c.tip ? leftTileColour(x, y) : rightTileColour(x, y);
                }
            } else if (y >= 191) {
                continue; // the prompt of the space bar
            }
            ASSERT_EQ(pixelAt(scene.machine, x, y), expected) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tips, Hatching,
    testing::Values(HatchCase{150, {}},         // inside the bar of value 5 (138..160)
                    HatchCase{139, {138}},      // 24k + 19: one column left of the cut
                    HatchCase{140, {138, 139}}, // 24k + 20: the sample point is on the cut
                    HatchCase{159, {160}},      // 24k + 39: one column right of it
                    HatchCase{52, {}},          // value 1
                    HatchCase{268, {}},         // value 10
                    HatchCase{85, {}},          // over the empty class 2
                    // The last column of the bar of value 5 lies in the class of
                    // value 6: the cut, three times as high as that lower bar,
                    // still splits the bar of value 5 from its foot to its top.
                    HatchCase{160, {}, {2, 0, 4, 4, 6, 2, 4, 4, 0, 2}}),
    [](const testing::TestParamInfo<HatchCase>& info) {
        return "tip" + std::to_string(info.param.tip);
    });

// --- the second stage: the vessels ---------------------------------------------------

struct VesselCase {
    Frequencies frequencies;
    int tip;
    int leftLevel, rightLevel;
};

class VesselPicture : public testing::TestWithParam<VesselCase> {};

TEST_P(VesselPicture, FillsEachVesselToItsLevelAndCarriesTheLeftLevelOver) {
    const VesselCase& c = GetParam();
    ChartScene scene("space space", c.frequencies, EstimateTarget::Median);
    sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
    const std::vector<int> below = test::pixelsOf(scene.machine, 0, 145, 319, 190);
    AreaTiles tiles = buildAreaTiles();
    ChartSaveBuffer save{};
    // The script ends while the vessels wait for the space bar.
    EXPECT_THROW(checkMedianEstimate(scene.machine, scene.lesson, scene.font, scene.table, tiles,
                                     save, static_cast<float>(c.tip)),
                 ScriptEnded);

    const int leftRow = 135 - c.leftLevel;
    const int rightRow = 135 - c.rightLevel;
    const auto vesselWall = [](int x, int y, int left, int right) {
        return ((x == left || x == right) && y >= 20 && y <= 135) ||
               (y == 135 && x >= left && x <= right);
    };
    for (int y = 0; y <= 144; ++y) {
        for (int x = 0; x <= 319; ++x) {
            int expected = 0;
            if (vesselWall(x, y, 52, 148) || vesselWall(x, y, 172, 268) ||
                (y == leftRow && x >= 52 && x <= 148) || (y == rightRow && x >= 172 && x <= 268) ||
                (y == leftRow && x > 148 && x < 172 && (x - 148) % 4 == 2)) {
                expected = 3; // walls, level lines, and the dotted line (mask 2222h)
            } else if (c.leftLevel > 2 && x > 52 && x < 148 && y > leftRow && y < 135) {
                expected = leftTileColour(x, y);
            } else if (c.rightLevel > 2 && x > 172 && x < 268 && y > rightRow && y < 135) {
                expected = rightTileColour(x, y);
            }
            ASSERT_EQ(pixelAt(scene.machine, x, y), expected) << "at " << x << "," << y;
        }
    }
    // Under the chart area the axis, the arrow and the readout stay as they were.
    EXPECT_EQ(test::pixelsOf(scene.machine, 0, 145, 319, 190), below);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, VesselPicture,
    testing::Values(VesselCase{allOnes, 150, 9, 11},
                    // Levels of 2 or less: the line alone, the vessel empty under it.
                    VesselCase{{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 52, 0, 2},
                    VesselCase{{1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 52, 1, 3},
                    VesselCase{{2, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 52, 2, 6},
                    VesselCase{{1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 268, 3, 1},
                    // Full vessels: the level one row under the tops of the walls.
                    VesselCase{allFourteen, 160, 114, 114},
                    VesselCase{allFourteen, 159, 113, 114}));

class MedianRestore : public testing::TestWithParam<float> {};

TEST_P(MedianRestore, LeavesTheScreenExactlyAsItWas) {
    Vessels v("space space", {14, 13, 2, 5, 0, 7, 1, 3, 9, 4});
    const float tip = GetParam();
    // The arrow on the axis where the estimate is, as the sweep leaves it.
    v.scene.screen().putImage(Point{50, arrowTop}, v.scene.arrow.image);
    v.scene.screen().putImage(Point{tip - 3, arrowTop}, v.scene.arrow.image);
    const std::vector<int> before = test::wholeScreen(v.scene.machine);
    v.check(tip);
    EXPECT_EQ(test::differences(before, test::wholeScreen(v.scene.machine)),
              std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Tips, MedianRestore,
                         testing::Values(52.0f, 85.0f, 139.0f, 150.0f, 159.0f, 268.0f));

} // namespace
} // namespace zq
