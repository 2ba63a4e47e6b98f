// Waiting in the window: on time, woken by a key, and nearly free of processor
// time and of wake-ups while the program waits for the pupil.

#include "WindowTestSupport.h"

#include "platform/Machine.h"

#include <sys/resource.h>

#include <functional>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

namespace zq {
namespace {

using namespace std::chrono_literals;

std::chrono::microseconds processorTime() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

class WindowWait : public ::testing::Test {
  protected:
    void SetUp() override {
        ZQ_REQUIRE_DISPLAY();
        frontEnd.emplace(1, false);
    }
    void TearDown() override {
        if (closer) {
            closer->join();
        }
    }
    // Shows the machine's screen, lets the window come up and takes the focus.
    void settle(Machine& machine) {
        frontEnd->present(machine.display());
        test::pump(*frontEnd, 300ms);
        const std::string window = std::to_string(test::x11Window(frontEnd->window()));
        ASSERT_EQ(test::runCommand("timeout 5 xdotool windowfocus --sync " + window).status, 0);
        test::pump(*frontEnd, 400ms);
    }
    // Types the key at the focused window that much later.
    static void typeLater(const std::string& key, std::chrono::seconds delay) {
        ASSERT_EQ(test::runCommand("(sleep " + std::to_string(delay.count()) +
                                   "; timeout 5 xdotool key " + key + ") >/dev/null 2>&1 &")
                      .status,
                  0);
    }
    std::optional<SdlFrontEnd> frontEnd;
    std::optional<std::thread> closer;
};

TEST_F(WindowWait, SleepsUntilTheDeadline) {
    Display display;
    display.cursor.visible = true; // a blinking cursor must not cut the wait short
    frontEnd->present(display);
    for (const auto wait : {20ms, 90ms, 300ms}) {
        const auto start = Clock::now();
        frontEnd->waitUntil(start + wait, true);
        const auto took = Clock::now() - start;
        EXPECT_GE(took, wait);
        EXPECT_LT(took, wait + 25ms);
    }
}

TEST_F(WindowWait, WakesWhenAKeyArrives) {
    Display display;
    frontEnd->present(display);
    test::pump(*frontEnd, 100ms);
    const std::string window = std::to_string(test::x11Window(frontEnd->window()));
    ASSERT_EQ(test::runCommand("timeout 5 xdotool windowfocus --sync " + window).status, 0);
    ASSERT_EQ(test::runCommand("(sleep 0.3; timeout 5 xdotool key x) >/dev/null 2>&1 &").status, 0);
    const auto start = Clock::now();
    frontEnd->waitUntil(start + 5s, true);
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_EQ(frontEnd->takeKey(), KeyEvent::key("x"));
}

TEST_F(WindowWait, WaitingForAKeyUsesUnderTwoPercentOfACore) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "processor time means nothing under the sanitizers' instrumentation";
#endif
    Machine machine(*frontEnd, 1);
    machine.setTextColours(7, 1, 1);
    machine.clearScreen();
    machine.writeText("Esperant una tecla");
    machine.locate(12, 40, true); // the blinking cursor redraws the window twice a second
    settle(machine);
    typeLater("x", 5s);
    const auto cpuStart = processorTime();
    const auto wallStart = Clock::now();
    int polls = 0;
    std::string key;
    while (key.empty() && Clock::now() - wallStart < 20s) {
        key = machine.readKey();
        ++polls;
    }
    ASSERT_EQ(key, "x");
    const auto cpu = processorTime() - cpuStart;
    const auto wall =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - wallStart);
    const double share = static_cast<double>(cpu.count()) / static_cast<double>(wall.count());
    std::cout << "idle wait for a key: " << static_cast<double>(cpu.count()) / 1000.0
              << " ms of processor time in " << static_cast<double>(wall.count()) / 1000.0
              << " ms (" << share * 100.0 << "% of one core), " << polls << " polls\n";
    RecordProperty("idleCpuPercent", std::to_string(share * 100.0));
    EXPECT_LT(share, 0.02);
}

// The program's thread goes to sleep once for each wake-up, whatever else the
// machine is busy with: counting those counts the wake-ups.
long sleepsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

TEST_F(WindowWait, AnEmptyPollSleepsUntilTheKeyWakingOnlyForTheCursor) {
    struct Case {
        bool cursor;
        long mostSleeps; // for about 3 s, the key's arrival and its focus included
    };
    // A wake-up a frame, as a fixed 60 a second would make it, is 180 sleeps;
    // a blink of the cursor is a sleep and a frame's trip to the X server.
    Machine machine(*frontEnd, 1);
    for (const Case c : {Case{false, 20}, Case{true, 20 + 12 * 4}}) {
        machine.clearScreen();
        machine.locate(5, 5, c.cursor);
        settle(machine);
        typeLater("y", 3s);
        const long sleepsBefore = sleepsSoFar();
        const auto start = Clock::now();
        EXPECT_EQ(machine.readKey(), "");
        EXPECT_GE(Clock::now() - start, 2s) << "the empty poll's wait ended before the key";
        EXPECT_EQ(machine.readKey(), "y");
        const long sleeps = sleepsSoFar() - sleepsBefore;
        std::cout << "an empty poll until a key 3 s later, cursor " << (c.cursor ? "on" : "off")
                  << ": " << sleeps << " sleeps\n";
        EXPECT_LE(sleeps, c.mostSleeps) << "cursor " << c.cursor;
    }
}

TEST_F(WindowWait, TheTitlesPollsAreOneWaitOfTheirWholeTime) {
    Machine machine(*frontEnd, 1);
    machine.clearScreen();
    machine.locate(std::nullopt, std::nullopt, false);
    settle(machine);
    const long sleepsBefore = sleepsSoFar();
    const auto start = Clock::now();
    EXPECT_EQ(machine.readKeyWithin(10000, 1ms), "");
    const auto took = Clock::now() - start;
    const long sleeps = sleepsSoFar() - sleepsBefore;
    std::cout << "10000 paced polls of 1 ms: " << std::chrono::duration<double>(took).count()
              << " s, " << sleeps << " sleeps\n";
    EXPECT_GE(took, 10s);
    EXPECT_LT(took, 11500ms);
    // A sleep a poll would be 10000.
    EXPECT_LE(sleeps, 10);
}

struct LeftByF10 {};

TEST_F(WindowWait, AKeyOrAClosedWindowEndsTheTitlesWaitAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool leavesByF10;
    };
    const std::vector<Case> cases{
        {"a key", [this] { typeLater("z", 1s); }, false},
        {"the window's close button",
         [this] {
             closer.emplace([window = test::x11Window(frontEnd->window())] {
                 std::this_thread::sleep_for(1s);
                 test::requestWindowClose(window);
             });
         },
         true},
    };
    Machine machine(*frontEnd, 1);
    machine.onFunctionKey(10, [] { throw LeftByF10{}; });
    machine.enableFunctionKey(10);
    for (const Case& c : cases) {
        machine.clearScreen();
        settle(machine);
        c.act();
        const auto start = Clock::now();
        if (c.leavesByF10) {
            EXPECT_THROW(machine.readKeyWithin(10000, 1ms), LeftByF10) << c.what;
        } else {
            EXPECT_EQ(machine.readKeyWithin(10000, 1ms), "z") << c.what;
        }
        EXPECT_LT(Clock::now() - start, 3s) << c.what;
        if (closer) {
            closer->join();
            closer.reset();
        }
    }
}

} // namespace
} // namespace zq
