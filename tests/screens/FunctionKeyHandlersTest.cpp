#include "screens/FunctionKeyHandlers.h"

#include "model/DistributionStats.h"
#include "model/PreparedExamples.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "screens/ScreenChecks.h"
#include "screens/TargetOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace zq::test {
namespace {

// A machine with F9 and F10 armed as start-up arms them.
struct ArmedMachine {
    explicit ArmedMachine(std::string_view keys) : scripted(keys) {
        Machine& m = scripted.machine;
        m.onFunctionKey(10, [this] { quitProgram(scripted.machine, events); });
        m.enableFunctionKey(10);
        m.onFunctionKey(9, [this] { abandonCase(scripted.machine, events); });
        m.enableFunctionKey(9);
    }
    Machine& machine() { return scripted.machine; }
    ScriptedMachine scripted;
    RecordingEvents events;
};

// Something on the chart screen, and text colours that are not the resting ones.
void showAChart(Machine& machine) {
    machine.setTextColours(14, 4, 2);
    machine.setMode(1);
    machine.graphics().drawLine(Point{42, 144}, Point{280, 156}, 1, LineKind::FilledBox);
    machine.locate(12, 1);
    machine.writeText("Opcio escollida");
}

TEST(FunctionKeys, TenInGraphicsModeLeavesAnEmptyTextScreenLightGreyOnBlack) {
    ArmedMachine m("f10");
    showAChart(m.machine());
    EXPECT_THROW(m.machine().readKey(), ProgramQuit);
    EXPECT_TRUE(emptyTextScreen(m.machine(), 7, 0));
    EXPECT_EQ(m.machine().display().border, 0);
    EXPECT_EQ(m.events.quits, 1);
    EXPECT_EQ(m.events.abandons, 0);
}

TEST(FunctionKeys, TenOnABlueTextScreenLeavesItBlackToo) {
    ArmedMachine m("a f10");
    m.machine().setTextColours(7, 1, 1);
    m.machine().clearScreen();
    m.machine().writeText("Opci\xa2 que es tria (1,2)? ");
    EXPECT_EQ(m.machine().readKey(), "a");
    EXPECT_THROW(m.machine().readKey(), ProgramQuit);
    EXPECT_TRUE(emptyTextScreen(m.machine(), 7, 0));
    EXPECT_EQ(m.machine().display().border, 0);
}

TEST(FunctionKeys, NineClearsTheChartAndEntersTextModeWithoutTouchingColours) {
    ArmedMachine m("f9");
    showAChart(m.machine());
    EXPECT_THROW(m.machine().readKey(), CaseAbandoned);
    // The next screen sets its own colours; these are still the ones set before.
    EXPECT_TRUE(emptyTextScreen(m.machine(), 14, 4));
    EXPECT_EQ(m.events.abandons, 1);
    EXPECT_EQ(m.events.quits, 0);
}

TEST(FunctionKeys, NineTwiceAbandonsTwiceAndLeavesNothingPending) {
    ArmedMachine m("f9 f9");
    showAChart(m.machine());
    EXPECT_THROW(m.machine().readKey(), CaseAbandoned);
    EXPECT_THROW(m.machine().readKey(), CaseAbandoned);
    EXPECT_EQ(m.events.abandons, 2);
    EXPECT_TRUE(m.scripted.frontEnd.scriptFinished());
    EXPECT_THROW(m.machine().readKey(), ScriptEnded);
}

TEST(FunctionKeys, BothActOnTheOptionsScreen) {
    const DistributionStats stats = computeStats(loadExample(12));
    for (const char* keys : {"f9", "1 f9", "2 x f9"}) {
        ArmedMachine m(keys);
        EXPECT_THROW(chooseTargetOptions(m.machine(), catalanLesson, stats), CaseAbandoned) << keys;
        EXPECT_TRUE(emptyTextScreen(m.machine(), 7, 1)) << keys;
    }
    ArmedMachine quit("2 f10");
    EXPECT_THROW(chooseTargetOptions(quit.machine(), catalanLesson, stats), ProgramQuit);
    EXPECT_TRUE(emptyTextScreen(quit.machine(), 7, 0));
    EXPECT_EQ(quit.events.quits, 1);
}

} // namespace
} // namespace zq::test
