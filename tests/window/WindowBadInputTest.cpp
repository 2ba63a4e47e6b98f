// The program in its window under what a pupil's desktop does to it: the
// window resized and put to full screen during the sweep, the focus lost and
// regained, keys held down, the window closed in every state, and no sound
// device for the beep.

#include "ProgramWindow.h"
#include "support/LogEvents.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <optional>

namespace zq {
namespace {

using namespace std::chrono_literals;
using test::headlessPicture;
using test::logEvents;
using test::Picture;
using test::Placement;
using test::ProgramWindow;
using test::repeated;

constexpr auto patience = 8s;
const std::string chartScript = "space space space space space 3 type:12 enter 1 N";
const std::string chartKeys = repeated("space", 5) + "3 1 2 Return 1 n";
// The rows of the readout box and of the arrow under the axis strip.
constexpr test::RowBand sweepBand{149, 168};

int countEvents(const std::vector<nlohmann::json>& events, const std::string& name) {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const auto& e) { return e["event"] == name; }));
}

class WindowBadInput : public ::testing::Test {
  protected:
    void SetUp() override { ZQ_REQUIRE_DISPLAY(); }

    // From the start to the sweep of the mean for example 12.
    static void reachSweep(ProgramWindow& program) {
        program.focus();
        program.keys(chartKeys);
        const test::Difference d =
            program.waitFor(headlessPicture(chartScript), patience, sweepBand);
        ASSERT_EQ(d.count, 0) << "no chart: " << d.first;
    }

    // Stops the arrow wherever it is and waits for the balance; the tip.
    static int stopForTheBalance(ProgramWindow& program) {
        program.keys("space");
        // The arrow stands still where it stopped.
        int tip = -1;
        for (int read = test::arrowTip(program.picture()); read != tip;) {
            tip = read;
            std::this_thread::sleep_for(100ms);
            read = test::arrowTip(program.picture());
        }
        const Picture balance =
            headlessPicture(chartScript + " idle:" + std::to_string(tip - 53) + " space");
        const test::Difference d = program.waitFor(balance, patience);
        EXPECT_EQ(d.count, 0) << "no balance for the tip at " << tip << ": " << d.first;
        return tip;
    }

    // Past the balance, the arrow moved to its left end at column 52.
    static void reachLeftEnd(ProgramWindow& program) {
        program.keys("space");
        program.keys(repeated("Left", 216), 4);
        const test::Difference d = program.waitFor(
            headlessPicture(chartScript + " idle:20 space space " + repeated("left", 216)),
            patience);
        ASSERT_EQ(d.count, 0) << "no hint line: " << d.first;
    }

    // A window of the test's own in the screen's corner, clear of the
    // program's centred window, which xwd reads from the screen.
    static void besideTheProgram(SdlFrontEnd& window) {
        SDL_SetWindowSize(window.window(), 320, 240);
        SDL_SetWindowPosition(window.window(), 0, 0);
    }

    static void expectEndsWithStatusZero(ProgramWindow& program) {
        program.close();
        EXPECT_EQ(program.waitForExit(5s), 0) << program.output();
    }
};

TEST_F(WindowBadInput, SweepGoesOnAndKeepsFourByThroughResizesAndFullScreen) {
    ProgramWindow program;
    reachSweep(program);
    const Picture chart = headlessPicture(chartScript);
    const std::string window = std::to_string(program.window());
    program.xdotool("windowmove " + window + " 0 0");
    struct Change {
        const char* what;
        std::string keys;   // typed at the window first
        std::string resize; // then the window's new size, as a window manager gives it
        Placement placement;
    };
    // Without a window manager, full screen gives the window no new size: the
    // test gives it the screen's, as a window manager would.
    const Change changes[] = {
        {"wider", "", "1000 500", {167, 0, 666, 500}},
        {"full screen", "F11", "1920 1080", {240, 0, 1440, 1080}},
        {"back from full screen", "F11", "1000 500", {167, 0, 666, 500}},
        {"taller", "", "700 700", {0, 87, 700, 525}},
    };
    for (const Change& c : changes) {
        if (!c.keys.empty()) {
            program.keys(c.keys);
        }
        program.xdotool("windowsize " + window + " " + c.resize);
        // The chart fills the 4:3 rectangle of the new size; all outside it is black.
        const test::Difference d = program.waitFor(chart, patience, sweepBand, c.placement);
        EXPECT_EQ(d.count, 0) << c.what << ": " << d.first;
        const test::XwdImage shot = program.capture();
        int lit = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const bool inPicture = x >= c.placement.x &&
                                       x < c.placement.x + c.placement.width &&
                                       y >= c.placement.y && y < c.placement.y + c.placement.height;
                lit += !inPicture && shot.at(x, y) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(lit, 0) << c.what << ": the border is not black";
        // The arrow goes on sweeping.
        const int tip = test::arrowTip(program.picture(c.placement));
        std::this_thread::sleep_for(300ms);
        const int later = test::arrowTip(program.picture(c.placement));
        EXPECT_GE(tip, 53) << c.what;
        EXPECT_NE(later, tip) << c.what << ": the arrow stood still";
    }
    expectEndsWithStatusZero(program);
}

TEST_F(WindowBadInput, FocusLostAndRegainedLosesNoKeyAndLeavesNoneHeld) {
    ProgramWindow program;
    reachSweep(program);
    stopForTheBalance(program);
    reachLeftEnd(program);
    // Another window of the desktop to take the focus, beside the program's.
    SdlFrontEnd other(1, false);
    besideTheProgram(other);
    other.present(Display{});
    test::pump(other, 100ms);
    const std::string otherWindow = std::to_string(test::x11Window(other.window()));
    const std::string programWindow = std::to_string(program.window());
    // Without a window manager SDL gives a new window the focus itself.
    program.focus();
    // Cursor right goes down in the program's window, well before it would
    // repeat, and comes up in the other; keys typed there are not the
    // program's; three more after the focus came back are.
    program.xdotool("keydown Right sleep 0.1 windowfocus --sync " + otherWindow +
                    " keyup Right key --delay 30 Left Left Left sleep 0.8 windowfocus --sync " +
                    programWindow + " sleep 0.5 key --delay 30 Right Right Right");
    const test::Difference d =
        program.waitFor(headlessPicture(chartScript + " idle:20 space space " +
                                        repeated("left", 216) + repeated("right", 4)),
                        patience);
    EXPECT_EQ(d.count, 0) << d.first;
    // Nothing held: the arrow stays where four presses put it.
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(test::arrowTip(program.picture()), 56);
    expectEndsWithStatusZero(program);
}

TEST_F(WindowBadInput, FocusEventsBringNoKeysAndKeepTheTypedOnes) {
    SdlFrontEnd frontEnd(1, false);
    frontEnd.present(Display{});
    test::pump(frontEnd, 100ms);
    const std::string window = std::to_string(test::x11Window(frontEnd.window()));
    ASSERT_EQ(test::runCommand("timeout 5 xdotool windowfocus --sync " + window).status, 0);
    ASSERT_EQ(test::runCommand("timeout 5 xdotool key --delay 20 a Left").status, 0);
    test::pump(frontEnd, 200ms);
    // The window loses the focus and gets it back before the program reads a key.
    for (const auto change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(change);
        event.window.windowID = SDL_GetWindowID(frontEnd.window());
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    test::pump(frontEnd, 100ms);
    std::vector<KeyEvent> keys;
    while (const auto key = frontEnd.takeKey()) {
        keys.push_back(*key);
    }
    EXPECT_EQ(keys, (std::vector<KeyEvent>{KeyEvent::key("a"), KeyEvent::extended(scan::left)}));
}

TEST_F(WindowBadInput, HeldCursorKeyMovesTheArrowOnceForEveryRepeat) {
    ProgramWindow program;
    reachSweep(program);
    stopForTheBalance(program);
    reachLeftEnd(program);
    // How many presses the server makes of a key held 1.5 s, counted in a
    // window of the test's own.
    SdlFrontEnd counter(1, false);
    besideTheProgram(counter);
    counter.present(Display{});
    test::pump(counter, 100ms);
    program.xdotool("windowfocus --sync " + std::to_string(test::x11Window(counter.window())) +
                    " keydown Left sleep 1.5 keyup Left");
    test::pump(counter, 300ms);
    int presses = 0;
    while (const auto key = counter.takeKey()) {
        presses += *key == KeyEvent::extended(scan::left) ? 1 : 0;
    }
    ASSERT_GE(presses, 10) << "the server does not repeat held keys";
    program.focus();
    program.xdotool("keydown Right sleep 1.5 keyup Right");
    std::this_thread::sleep_for(500ms);
    const int moved = test::arrowTip(program.picture()) - 52;
    EXPECT_NEAR(moved, presses, 2);
    expectEndsWithStatusZero(program);
}

TEST_F(WindowBadInput, HeldF9AbandonsTheCaseOnce) {
    const std::filesystem::path log = test::scratchFile("log.jsonl");
    {
        ProgramWindow program({"--log", log.string()});
        reachSweep(program);
        program.xdotool("keydown F9 sleep 1.5 keyup F9");
        const test::Difference d =
            program.waitFor(headlessPicture("space space space space space"), patience);
        EXPECT_EQ(d.count, 0) << "not back at the source menu: " << d.first;
        expectEndsWithStatusZero(program);
    }
    const std::vector<nlohmann::json> events = logEvents(log);
    std::filesystem::remove(log);
    EXPECT_EQ(countEvents(events, "abandon"), 1);
    EXPECT_EQ(countEvents(events, "quit"), 1);
    // The window's log runs on the real clock: F9 was held 1.5 s before the quit.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["event"], "start");
    double abandoned = -1;
    for (const auto& e : events) {
        if (e["event"] == "abandon") {
            abandoned = e["t"].get<double>();
        }
    }
    EXPECT_GE(events.back()["t"].get<double>() - abandoned, 1.4);
}

// Closing the window is F10 wherever the pupil is.
struct CloseCase {
    const char* name;
    std::string script;    // the state for the headless picture
    std::string keys;      // the state's keys in the window
    bool sweeping = false; // compared but for the arrow's band
    bool balance = false;  // then stopped wherever the arrow was, for the balance
};

class CloseInEveryState : public WindowBadInput, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseInEveryState, EndsWithStatusZeroAndTheQuitEvent) {
    const CloseCase& c = GetParam();
    const std::filesystem::path log = test::scratchFile("log.jsonl");
    {
        ProgramWindow program({"--log", log.string()});
        program.focus();
        if (!c.keys.empty()) {
            program.keys(c.keys, 4);
        }
        const test::Difference d = program.waitFor(headlessPicture(c.script), patience,
                                                   c.sweeping ? sweepBand : test::RowBand{});
        ASSERT_EQ(d.count, 0) << c.name << " not reached: " << d.first;
        if (c.balance) {
            stopForTheBalance(program);
        }
        expectEndsWithStatusZero(program);
    }
    const std::vector<nlohmann::json> events = logEvents(log);
    std::filesystem::remove(log);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "quit");
}

const std::string toMean = chartScript + " idle:20 space space " + repeated("left", 216) +
                           repeated("right", 144) + " home space";

INSTANTIATE_TEST_SUITE_P(
    States, CloseInEveryState,
    ::testing::Values(
        CloseCase{"Title", "", ""},
        CloseCase{"SourceMenu", "space space space space space", repeated("space", 5)},
        CloseCase{"FrequencyEntry", "space space space space space 1", repeated("space", 5) + "1"},
        CloseCase{"ChartSweep", chartScript, chartKeys, true},
        CloseCase{"BalancePause", chartScript, chartKeys, true, true},
        // The arrow brought to the mean (column 196) from the left end: the
        // balance is level, and after the space bar the result menu shows.
        CloseCase{"ResultMenu", toMean + " space",
                  chartKeys + " space space " + repeated("Left", 216) + repeated("Right", 144) +
                      "Home space space"}),
    [](const auto& info) { return std::string(info.param.name); });

// A beep where there is no sound device, or none that plays: the program goes
// on as if it had sounded.
class BeepWithoutSound : public WindowBadInput,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(BeepWithoutSound, ProgramGoesOnAfterTheBeep) {
    const std::filesystem::path samples = test::scratchFile("beep.raw");
    {
        ProgramWindow program(
            {}, {{"SDL_AUDIODRIVER", GetParam()}, {"SDL_DISKAUDIOFILE", samples.string()}});
        program.focus();
        // Example 99 does not exist: a beep, and the question again.
        program.keys(repeated("space", 5) + "3 9 9 Return 1 2 Return");
        const test::Difference d = program.waitFor(
            headlessPicture("space space space space space 3 type:99 enter type:12 enter"),
            patience);
        EXPECT_EQ(d.count, 0) << "no options screen after the beep: " << d.first;
        expectEndsWithStatusZero(program);
    }
    if (std::string(GetParam()) == "disk") {
        // The disk driver plays into the file: the beep is there.
        const std::string raw = test::readWholeFile(samples);
        bool loud = false;
        for (std::size_t i = 0; i + 1 < raw.size() && !loud; i += 2) {
            std::int16_t s = 0;
            std::memcpy(&s, raw.data() + i, sizeof s);
            loud = s == 6000 || s == -6000;
        }
        EXPECT_TRUE(loud) << raw.size() << " bytes of silence";
    }
    std::filesystem::remove(samples);
}

INSTANTIATE_TEST_SUITE_P(Drivers, BeepWithoutSound,
                         ::testing::Values("dummy", "disk", "no-such-sound-driver"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
} // namespace zq
