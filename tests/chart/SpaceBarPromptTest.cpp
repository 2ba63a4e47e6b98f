#include "chart/SpaceBarPrompt.h"

#include "ChartScreen.h"
#include "platform/headless/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zq::test {
namespace {

struct ChartMachine : ScriptedMachine {
    explicit ChartMachine(std::string_view script) : ScriptedMachine(script) { machine.setMode(1); }
    void wait() { waitForSpaceBar(machine, catalanLesson, programFont()); }
};

void paintPattern(Machine& machine) {
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            machine.graphics().setRawPixel(x, y, (x * 5 + y * 3 + y / 7) % 4);
        }
    }
}

TEST(SpaceBarPrompt, ShowsThePromptInWhiteOnTheBottomLineWhileWaiting) {
    ChartMachine m("idle:3 a");
    EXPECT_THROW(m.wait(), ScriptEnded); // still waiting when the keys ran out
    expectText(m.machine, "Premeu l'espaiador", 120, 191, 3, 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {192, 191, 319, 199}, 0), 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {0, 0, 319, 190}, 0), 0);
}

class KeyBeforeTheSpaceBar : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyBeforeTheSpaceBar, HasNoEffectAndIsNotLeftPending) {
    const std::string key = GetParam();
    ChartMachine m(key + " idle:2 " + key + " space Z");
    m.wait();
    EXPECT_EQ(pixelsNotOf(m.machine, {0, 0, 319, 199}, 0), 0);
    EXPECT_EQ(m.machine.readKey(), "Z");
}

INSTANTIATE_TEST_SUITE_P(SpaceBarPrompt, KeyBeforeTheSpaceBar,
                         ::testing::Values("a", "S", "7", "left", "right", "home", "up", "enter",
                                           "esc", "f1"));

TEST(SpaceBarPrompt, WipesWhateverIsOnTheBottomBandAndNothingAbove) {
    ChartMachine m("space");
    paintPattern(m.machine);
    const std::vector<int> before = screenPixels(m.machine);
    m.wait();
    EXPECT_EQ(pixelsNotOf(m.machine, {0, 191, 319, 199}, 0), 0);
    const std::vector<int> after = screenPixels(m.machine);
    const std::size_t bandStart = 191 * 320;
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + bandStart, after.begin()));
}

struct CaseAbandoned {};

TEST(SpaceBarPrompt, F9DuringTheWaitRunsItsHandlerAndTheWaitIsNotResumed) {
    ChartMachine m("a f9 space");
    m.machine.onFunctionKey(9, [] { throw CaseAbandoned{}; });
    m.machine.enableFunctionKey(9);
    EXPECT_THROW(m.wait(), CaseAbandoned);
    EXPECT_EQ(m.machine.readKey(), " ");
}

} // namespace
} // namespace zq::test
