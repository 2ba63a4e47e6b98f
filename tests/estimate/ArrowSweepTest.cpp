#include "estimate/ArrowSweep.h"

#include "platform/headless/PngImage.h"
#include "support/ChartScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zq {
namespace {

using test::ChartScene;

constexpr std::array<float, 10> someBars = {3, 5, 8, 14, 10, 0, 6, 2, 1, 4};

struct TextCase {
    float value;
    const char* text;
};

TEST(EstimateText, RoundsHalfUpToHundredthsWithTwoDecimals) {
    const TextCase cases[] = {
        {25.0f / 24.0f, "1.04"},  {1.0f, "1.00"},  {1.125f, "1.13"},
        {10.0f, "10.00"},         {6.75f, "6.75"}, {7.0f, "7.00"},
        {239.0f / 24.0f, "9.96"}, {1.1f, "1.10"},  {161.0f / 24.0f, "6.71"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(estimateText(c.value), c.text) << "value " << c.value;
    }
}

struct StopCase {
    const char* script;
    float tip;
    const char* readout;
};

class SweepStop : public testing::TestWithParam<StopCase> {};

TEST_P(SweepStop, LeavesTheArrowAndItsReadoutAtTheStopAndNothingElse) {
    const StopCase& c = GetParam();
    ChartScene scene(c.script, someBars);
    const std::vector<int> before = test::wholeScreen(scene.machine);

    const float tip = sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);

    EXPECT_EQ(tip, c.tip);
    EXPECT_TRUE(test::readoutShows(scene.machine, scene.font, c.readout));
    EXPECT_TRUE(test::arrowShownAt(scene.machine, static_cast<int>(c.tip)));
    EXPECT_TRUE(scene.scriptFinished()) << "the space bar ends the sweep at once";
    // The stop prompt is gone: the whole bottom band is black.
    EXPECT_EQ(test::pixelsOf(scene.machine, 0, 191, 319, 199), std::vector<int>(320 * 9, 0));

    // Without the arrow, only the readout's inside and the prompt's band differ
    // from the prepared chart: no arrow of an earlier step is left behind.
    scene.screen().putImage(Point{c.tip - 3, arrowTop}, scene.arrow.image);
    for (const std::string& at : test::differences(before, test::wholeScreen(scene.machine))) {
        const int x = std::stoi(at);
        const int y = std::stoi(at.substr(at.find(',') + 1));
        const bool readout = x >= 5 && x <= 33 && y >= 150 && y <= 161;
        EXPECT_TRUE(readout || y >= 191) << "changed at " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SweepStop,
    testing::Values(StopCase{"space", 53, "1.04"},            // the first position
                    StopCase{"idle:1 space", 54, "1.08"},     // one step further
                    StopCase{"idle:2 space", 55, "1.13"},     // the tie 1.125 rounds up
                    StopCase{"idle:137 space", 190, "6.75"},  //
                    StopCase{"idle:214 space", 267, "9.96"},  // the last position
                    StopCase{"idle:215 space", 53, "1.04"},   // a whole pass: back at the left
                    StopCase{"idle:216 space", 54, "1.08"},   //
                    StopCase{"idle:429 space", 267, "9.96"}), // the end of the second pass
    [](const testing::TestParamInfo<StopCase>& info) {
        return "tip" + std::to_string(static_cast<int>(info.param.tip)) + "_after" +
               std::to_string(info.index);
    });

TEST(Sweep, DiscardsEveryOtherKeyOnePerStep) {
    // Ten keys that are not the space bar, each read at its own step.
    ChartScene scene("a 1 enter left right home esc backspace tab f1 space", someBars);
    EXPECT_EQ(sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow), 63);
    EXPECT_EQ(scene.polls(), 11);
    EXPECT_TRUE(scene.scriptFinished());
    EXPECT_TRUE(test::readoutShows(scene.machine, scene.font, "1.46"));
}

TEST(Sweep, EachStepIsOnePollAndTakesTheStepTimeOnTheClock) {
    ChartScene scene("idle:99 space", someBars);
    const Clock::time_point start = scene.scripted.frontEnd.now();
    EXPECT_EQ(sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow), 152);
    EXPECT_EQ(scene.polls(), 100);
    EXPECT_EQ(scene.scripted.frontEnd.now() - start, 100 * sweepStepTime);
}

TEST(Sweep, TheArrowAndItsReadoutAreOnTheScreenWhileTheKeyIsRead) {
    // The snapshot is taken during the poll of the fourth step (tip 56).
    const std::string path = testing::TempDir() + "sweep_poll.png";
    ChartScene scene("idle:3 snap:" + path + " space", someBars);
    EXPECT_EQ(sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow), 56);

    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    const DecodedPng png = decodePng(bytes);
    ASSERT_EQ(png.width, 320);
    const auto rgb = [&](int x, int y) {
        return png.pixels[static_cast<std::size_t>(y * png.width + x)];
    };
    constexpr std::uint32_t magenta = 0xFF55FF;
    EXPECT_EQ(rgb(56, 157), magenta); // the tip
    EXPECT_EQ(rgb(55, 157), 0u);
    for (int x = 53; x <= 59; ++x) {
        EXPECT_EQ(rgb(x, 162), magenta) << "the widest row of the head, x " << x;
    }
    // The readout 1.17: the top row of its 1 is white.
    EXPECT_EQ(rgb(13, 152), 0xFFFFFFu);
}

// The marker of the other parameter: a stem under the strip with a head at its foot.
void drawMarker(GraphicsScreen& screen, float c) {
    screen.drawLine(Point{c, 157}, Point{c, 177}, 2);
    screen.drawLine(Point{c - 2, 175}, Point{c, 177}, 2);
    screen.drawLine(Point{c + 2, 175}, Point{c, 177}, 2);
}

TEST(Sweep, PassingArrowsLeaveTheMarkerOfTheOtherParameterIntact) {
    // More than a whole pass: every position crosses the markers at least once.
    ChartScene scene("idle:300 space", someBars);
    for (const float c : {53.0f, 150.0f, 138.0f, 267.0f}) {
        drawMarker(scene.screen(), c);
    }
    const std::vector<int> markers = test::pixelsOf(scene.machine, 40, 157, 280, 186);

    const float tip = sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
    EXPECT_EQ(tip, 138); // stopped on a marker: the arrow is drawn over it
    EXPECT_NE(test::pixelsOf(scene.machine, 40, 157, 280, 186), markers);

    scene.screen().putImage(Point{tip - 3, arrowTop}, scene.arrow.image);
    EXPECT_EQ(test::pixelsOf(scene.machine, 40, 157, 280, 186), markers);
}

} // namespace
} // namespace zq
