// The window program ended or hampered from outside: signals, a broken
// connection to the X server, a --scale the desktop cannot hold, and a beep
// where the machine has no sound card.

#include "ProgramWindow.h"
#include "support/LogEvents.h"

#include <nlohmann/json.hpp>

#include <signal.h>
#include <string.h>

namespace zq {
namespace {

using namespace std::chrono_literals;
using test::eventNames;
using test::logEvents;
using test::ProgramWindow;
using test::repeated;

class WindowEnds : public ::testing::Test {
  protected:
    void SetUp() override { ZQ_REQUIRE_DISPLAY(); }
};

class WindowSignal : public WindowEnds, public ::testing::WithParamInterface<int> {};

TEST_P(WindowSignal, EndsTheLessonAsClosingTheWindowDoes) {
    const std::filesystem::path log = test::scratchFile("log.jsonl");
    {
        ProgramWindow program({"--log", log.string()});
        program.focus();
        program.keys(repeated("space", 5) + "3 1 2 Return 1 n");
        // The sweep is under way when the signal comes.
        std::this_thread::sleep_for(500ms);
        kill(program.pid(), GetParam());
        EXPECT_EQ(program.waitForExit(10s), 0) << program.output();
        EXPECT_EQ(program.output(), "");
    }
    const std::vector<nlohmann::json> events = logEvents(log);
    std::filesystem::remove(log);
    ASSERT_EQ(eventNames(events), (std::vector<std::string>{"start", "case", "quit"}));
    EXPECT_EQ(events[1]["example"], 12);
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(WindowEnds, ABrokenDisplayConnectionEndsWithTheQuitLoggedAndStatusTwo) {
    const std::filesystem::path log = test::scratchFile("log.jsonl");
    {
        ProgramWindow program({"--log", log.string()});
        program.focus();
        program.keys(repeated("space", 5) + "3 1 2 Return 1 n");
        std::this_thread::sleep_for(500ms);
        test::killWindowClient(program.window());
        EXPECT_EQ(program.waitForExit(10s), 2) << program.output();
        const std::string said = program.output();
        EXPECT_EQ(test::lineCount(said), 1) << said;
        EXPECT_NE(said.find("zeltoraquimbavest: the connection to the display was lost"),
                  std::string::npos)
            << said;
    }
    const std::vector<nlohmann::json> events = logEvents(log);
    std::filesystem::remove(log);
    EXPECT_EQ(eventNames(events), (std::vector<std::string>{"start", "case", "quit"}));
}

TEST_F(WindowEnds, AScaleBeyondTheDesktopIsReducedToTheLargestThatFits) {
    // The tests' display is 1920x1080: eight times 640x480 is far beyond it.
    ProgramWindow program({"--scale", "8"});
    program.focus();
    const test::XwdImage shown = program.capture();
    program.close();
    EXPECT_EQ(program.waitForExit(5s), 0);
    const std::string said = program.output();
    EXPECT_EQ(test::lineCount(said), 1) << said;
    EXPECT_NE(said.find("zeltoraquimbavest: --scale 8 does not fit the desktop (1920x1080)"),
              std::string::npos)
        << said;
    const std::string takes = "the window takes --scale ";
    const std::size_t at = said.find(takes);
    ASSERT_NE(at, std::string::npos) << said;
    const int n = std::stoi(said.substr(at + takes.size()));
    EXPECT_GE(n, 1);
    EXPECT_LT(n, 8);
    EXPECT_LE(640 * n, 1920);
    EXPECT_LE(480 * n, 1080);
    EXPECT_EQ(shown.width, 640 * n);
    EXPECT_EQ(shown.height, 480 * n);
}

TEST_F(WindowEnds, ABeepWithNoSoundDriverNamedPrintsNothing) {
    // Where there is a sound card the tone may sound; where there is none the
    // sound library looks for one and finds nothing, silently either way.
    ProgramWindow program({}, {{"SDL_AUDIODRIVER", ""}});
    program.focus();
    program.keys(repeated("space", 5) + "3 9 9 Return");
    const test::Difference d =
        program.waitFor(test::headlessPicture("space space space space space 3 type:99 enter"), 8s);
    EXPECT_EQ(d.count, 0) << "no beep and question again: " << d.first;
    program.close();
    EXPECT_EQ(program.waitForExit(5s), 0);
    EXPECT_EQ(program.output(), "");
}

} // namespace
} // namespace zq
