#include "app/Program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace zq {
namespace {

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// A pupil who takes a random example, picks the mean, lets the arrow run a
// few steps and presses F9, again and again; then F10.
class F9Storm : public FrontEnd {
  public:
    explicit F9Storm(int presses) : presses_(presses) {}

    void present(const Display&) override {}
    void presentLast(const Display& display) override { last_ = display; }
    std::optional<KeyEvent> takeKey() override {
        const char here = 0;
        const auto depth = reinterpret_cast<std::uintptr_t>(&here);
        if (f9Count_ >= 100) {
            lowestStack_ = std::min(lowestStack_, depth);
            highestStack_ = std::max(highestStack_, depth);
        }
        if (f9Count_ == presses_) {
            return KeyEvent::function(10);
        }
        const std::size_t step = position_++ % cycle_.size();
        if (cycle_[step].kind == KeyEvent::Kind::FunctionKey) {
            ++f9Count_;
            if (f9Count_ == 100) {
                rssAfter100_ = residentKiB();
            }
        }
        if (cycle_[step].text == "idle") {
            return std::nullopt;
        }
        return cycle_[step];
    }
    void waitUntil(Clock::time_point deadline, bool) override { now_ = std::max(now_, deadline); }
    Clock::time_point now() override { return now_; }
    void beep() override {}

    int f9Count() const { return f9Count_; }
    // The picture the program left as it ended.
    const std::optional<Display>& lastPicture() const { return last_; }
    long rssAfter100() const { return rssAfter100_; }
    std::uintptr_t stackRange() const { return highestStack_ - lowestStack_; }

  private:
    // Most presses land on the source menu; one trip in five goes on to a chart
    // with the sweep running, one to the median's illustration.
    const std::vector<KeyEvent> cycle_ = {
        KeyEvent::function(9), KeyEvent::key("x"),    KeyEvent::function(9), KeyEvent::key("idle"),
        KeyEvent::function(9), KeyEvent::function(9), KeyEvent::key("7"),    KeyEvent::function(9),
        KeyEvent::function(9), KeyEvent::function(9), KeyEvent::function(9), KeyEvent::key("4"),
        KeyEvent::key("1"),    KeyEvent::key("N"),    KeyEvent::key("idle"), KeyEvent::key("idle"),
        KeyEvent::key("idle"), KeyEvent::function(9), KeyEvent::key("2"),    KeyEvent::key("2"),
        KeyEvent::key("S"),    KeyEvent::key("idle"), KeyEvent::key(" "),    KeyEvent::key("idle")};
    int presses_;
    int f9Count_ = 0;
    std::size_t position_ = 0;
    long rssAfter100_ = 0;
    std::uintptr_t lowestStack_ = UINTPTR_MAX;
    std::uintptr_t highestStack_ = 0;
    Clock::time_point now_{};
    std::optional<Display> last_;
};

TEST(AbandonStress, TenThousandF9PressesUseNoExtraMemoryOrStack) {
    F9Storm storm(10000);
    NoPupilEvents events;
    RunOptions options;
    options.seed = 5;
    // It returns only after quitProgram.
    runProgram(storm, events, options);
    EXPECT_EQ(storm.f9Count(), 10000);
#ifndef __SANITIZE_ADDRESS__
    // Under AddressSanitizer freed memory is held in quarantine, so resident
    // memory says nothing there; its leak check covers that build instead.
    const long grown = residentKiB() - storm.rssAfter100();
    EXPECT_LT(grown, 1024) << "resident memory grew by " << grown << " KiB";
#endif
    EXPECT_LT(storm.stackRange(), 64u * 1024u) << "the stack grew: the cycle recursed";
    // F10 left an empty text screen, light grey on black.
    ASSERT_TRUE(storm.lastPicture().has_value());
    EXPECT_EQ(storm.lastPicture()->mode, DisplayMode::Text);
    EXPECT_EQ(storm.lastPicture()->text.cell(12, 40), (TextCell{' ', 7, 0}));
}

} // namespace
} // namespace zq
