// Waiting in the window: on time, woken by a key, and nearly free of processor
// time while the program waits for the pupil.

#include "WindowTestSupport.h"

#include "platform/Machine.h"

#include <sys/resource.h>

#include <iostream>
#include <optional>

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
    std::optional<SdlFrontEnd> frontEnd;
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
    for (int i = 0; i < 10; ++i) {
        machine.readKey(); // settle: first frames, window exposure
    }
    const auto cpuStart = processorTime();
    const auto wallStart = Clock::now();
    int polls = 0;
    while (Clock::now() - wallStart < 5s) {
        ASSERT_EQ(machine.readKey(), "");
        ++polls;
    }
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

} // namespace
} // namespace zq
