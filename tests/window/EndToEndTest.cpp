// The program in its window shows, state by state, the same picture as the
// headless front end after the same keys: typed with xdotool, read back with
// xwd, sampled back to the adapter's 640x200.

#include "ProgramWindow.h"

namespace zq {
namespace {

using namespace std::chrono_literals;
using test::headlessPicture;
using test::Picture;
using test::ProgramWindow;
using test::repeated;

constexpr auto patience = 8s;
const std::string toSourceMenu = "space space space space space";
const std::string toChart = toSourceMenu + " 3 type:12 enter 1 N";
// The rows of the readout box and of the arrow under the axis strip.
constexpr test::RowBand sweepBand{149, 168};

class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override { ZQ_REQUIRE_DISPLAY(); }
};

TEST_F(EndToEnd, TextScreensMatchTheHeadlessPictures) {
    struct State {
        const char* name;
        std::string script; // from the start, for the headless run
        std::string typed;  // since the state before, for the window
    };
    const State states[] = {
        // The title waits for a key up to 10 s: long enough to be read back.
        {"title screen", "", ""},
        {"instruction page 1", "space", "space"},
        {"source menu", toSourceMenu, repeated("space", 4)},
        {"options screen", toSourceMenu + " 3 type:12 enter", "3 1 2 Return"},
    };
    std::vector<Picture> expected;
    for (const State& s : states) {
        expected.push_back(headlessPicture(s.script));
    }
    ProgramWindow program;
    program.focus();
    for (std::size_t i = 0; i < std::size(states); ++i) {
        if (!states[i].typed.empty()) {
            program.keys(states[i].typed);
        }
        const test::Difference d = program.waitFor(expected[i], patience);
        EXPECT_EQ(d.count, 0) << states[i].name << ": " << d.first;
    }
    program.close();
    EXPECT_EQ(program.waitForExit(5s), 0) << program.output();
}

TEST_F(EndToEnd, HintLineWithTheArrowAtItsLeftEndMatchesTheHeadlessPicture) {
    // Wherever the arrow stops, the balance is put away again, and 216 moves to
    // the left bring the tip to column 52, where it stops.
    const Picture expected =
        headlessPicture(toChart + " idle:20 space space " + repeated("left", 216));
    const Picture chart = headlessPicture(toChart);
    ProgramWindow program;
    program.focus();
    program.keys(repeated("space", 5) + "3 1 2 Return 1 n");
    // The chart shows, all but the band of the sweeping arrow and its readout.
    const test::Difference shown = program.waitFor(chart, patience, sweepBand);
    ASSERT_EQ(shown.count, 0) << shown.first;
    // The arrow sweeps: a moment later it stands further right.
    const int firstTip = test::arrowTip(program.picture());
    ASSERT_GE(firstTip, 53);
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(test::arrowTip(program.picture()), firstTip);
    program.keys("space");
    std::this_thread::sleep_for(300ms);
    program.keys("space");
    program.keys(repeated("Left", 216), 4);
    const test::Difference d = program.waitFor(expected, patience);
    EXPECT_EQ(d.count, 0) << d.first;
    EXPECT_EQ(test::arrowTip(program.picture()), 52);
    program.close();
    EXPECT_EQ(program.waitForExit(5s), 0) << program.output();
}

} // namespace
} // namespace zq
