#include "estimate/ArrowAdjust.h"

#include "estimate/ArrowSweep.h"
#include "support/ChartScene.h"

#include <gtest/gtest.h>

#include <string>

namespace zq {
namespace {

using test::ChartScene;
using test::pixelAt;

constexpr std::array<float, 10> someBars = {3, 5, 8, 14, 10, 0, 6, 2, 1, 4};

struct MoveCase {
    const char* sweep; // keys that stop the sweep
    const char* moves; // keys read by adjustArrow, up to HOME
    float tip;
    const char* readout;
};

class AdjustArrow : public testing::TestWithParam<MoveCase> {};

TEST_P(AdjustArrow, MovesOnePixelAKeyWithinTheAxisUntilHome) {
    const MoveCase& c = GetParam();
    ChartScene scene(std::string(c.sweep) + " " + c.moves, someBars);
    const std::vector<int> before = test::wholeScreen(scene.machine);
    float arrowColumn = sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);

    adjustArrow(scene.machine, scene.lesson, scene.font, scene.arrow, arrowColumn);

    EXPECT_EQ(arrowColumn, c.tip);
    EXPECT_TRUE(scene.scriptFinished()) << "HOME ends the adjustment at once";
    EXPECT_TRUE(test::arrowShownAt(scene.machine, static_cast<int>(c.tip)));
    EXPECT_TRUE(test::readoutShows(scene.machine, scene.font, c.readout));
    // The hint line is cleared after HOME.
    EXPECT_EQ(test::pixelsOf(scene.machine, 0, 191, 319, 199), std::vector<int>(320 * 9, 0));
    // One arrow only: without it the chart is as prepared, bar the readout and
    // the bottom band.
    scene.screen().putImage(Point{c.tip - 3, arrowTop}, scene.arrow.image);
    for (const std::string& at : test::differences(before, test::wholeScreen(scene.machine))) {
        const int x = std::stoi(at);
        const int y = std::stoi(at.substr(at.find(',') + 1));
        EXPECT_TRUE((x >= 5 && x <= 33 && y >= 150 && y <= 161) || y >= 191) << "at " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, AdjustArrow,
    testing::Values(
        // From 53 one step left reaches value 1; further presses stay there.
        MoveCase{"space", "left left left home", 52, "1.00"},
        // From 267 one step right reaches value 10; further presses stay there.
        MoveCase{"idle:214 space", "right right right home", 268, "10.00"},
        MoveCase{"idle:137 space", "right right right right right right home", 196, "7.00"},
        MoveCase{"idle:137 space", "left home", 189, "6.71"},
        MoveCase{"idle:137 space", "right left right home", 191, "6.79"},
        // Only the two cursor keys move: other extended keys, ordinary keys
        // (K, M and G have the codes of the scan codes of left, right and HOME),
        // the space bar and Enter are read and dropped.
        MoveCase{"space",
                 "up down end pgup pgdn ins del f1 f2 a K M G 1 space enter esc right home", 54,
                 "1.08"},
        MoveCase{"space", "home", 53, "1.04"}));

TEST(AdjustArrow, DrawsTheHintLineAndKeepsItWhileTheArrowMoves) {
    // The script ends while adjustArrow still waits for HOME.
    ChartScene scene("idle:137 space right right", someBars);
    float arrowColumn = sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
    EXPECT_THROW(adjustArrow(scene.machine, scene.lesson, scene.font, scene.arrow, arrowColumn),
                 ScriptEnded);
    EXPECT_EQ(arrowColumn, 192);
    const Machine& m = scene.machine;

    // "F9,F10 = Acabar" in magenta from (20,191): the top row of the F.
    EXPECT_EQ(pixelAt(m, 19, 191), 0);
    EXPECT_EQ(pixelAt(m, 20, 191), 2);
    EXPECT_EQ(pixelAt(m, 22, 191), 2);
    EXPECT_EQ(pixelAt(m, 23, 191), 0);
    // The arrow pointing left: tip, the two ends of its head and its shaft.
    for (const auto& [x, y] : {std::pair{100, 195},
                               {101, 196},
                               {102, 197},
                               {103, 198},
                               {101, 194},
                               {103, 192},
                               {105, 195},
                               {109, 195}}) {
        EXPECT_EQ(pixelAt(m, x, y), 3) << "left arrow at " << x << "," << y;
    }
    EXPECT_EQ(pixelAt(m, 103, 196), 0);
    EXPECT_EQ(pixelAt(m, 110, 195), 0);
    // "esquerra" in white from (114,191): the middle bar of its e.
    EXPECT_EQ(pixelAt(m, 114, 193), 3);
    EXPECT_EQ(pixelAt(m, 116, 193), 3);
    // The arrow pointing right.
    for (const auto& [x, y] : {std::pair{170, 195},
                               {169, 196},
                               {167, 198},
                               {169, 194},
                               {167, 192},
                               {165, 195},
                               {161, 195}}) {
        EXPECT_EQ(pixelAt(m, x, y), 3) << "right arrow at " << x << "," << y;
    }
    EXPECT_EQ(pixelAt(m, 167, 196), 0);
    EXPECT_EQ(pixelAt(m, 160, 195), 0);
    // "dreta       HOME = comprovació" from (174,191): the d's stem, and the
    // accent of the ó 29 characters further on (a plain o has none).
    EXPECT_EQ(pixelAt(m, 175, 191), 3);
    EXPECT_EQ(pixelAt(m, 176, 191), 3);
    EXPECT_EQ(pixelAt(m, 174, 191), 0);
    EXPECT_EQ(pixelAt(m, 291, 191), 3);
    EXPECT_EQ(pixelAt(m, 292, 191), 3);
    EXPECT_EQ(pixelAt(m, 291, 192), 3);
    EXPECT_EQ(pixelAt(m, 290, 191), 0);
}

TEST(MoveArrow, LeavesTheMarkerOfTheOtherParameterIntact) {
    ChartScene scene("idle:47 space", someBars);
    float arrowColumn = sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
    ASSERT_EQ(arrowColumn, 100);
    // Put the arrow off, draw the marker at 103 and the arrow back on over it.
    scene.screen().putImage(Point{97, arrowTop}, scene.arrow.image);
    const float c = 103;
    scene.screen().drawLine(Point{c, 157}, Point{c, 177}, 2);
    scene.screen().drawLine(Point{c - 2, 175}, Point{c, 177}, 2);
    scene.screen().drawLine(Point{c + 2, 175}, Point{c, 177}, 2);
    const std::vector<int> marked = test::pixelsOf(scene.machine, 40, 157, 280, 186);
    scene.screen().putImage(Point{97, arrowTop}, scene.arrow.image);

    for (int step = 0; step < 8; ++step) {
        moveArrow(scene.machine, scene.lesson, scene.font, scene.arrow, arrowColumn, +1);
    }
    for (int step = 0; step < 3; ++step) {
        moveArrow(scene.machine, scene.lesson, scene.font, scene.arrow, arrowColumn, -1);
    }
    EXPECT_EQ(arrowColumn, 105);
    EXPECT_TRUE(test::readoutShows(scene.machine, scene.font, "3.21"));
    scene.screen().putImage(Point{arrowColumn - 3, arrowTop}, scene.arrow.image);
    EXPECT_EQ(test::pixelsOf(scene.machine, 40, 157, 280, 186), marked);
}

} // namespace
} // namespace zq
