// How the Machine's polls wait: a run of paced polls is one wait of its whole
// time on a front end that need not take every poll, and every poll on a key
// script; an empty poll waits for the next input event.

#include "platform/Machine.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zq {
namespace {

using namespace std::chrono_literals;
using test::ScriptedMachine;

// A front end on a clock of its own that merges polls as the window does:
// input events come at given moments, and each wait notes what it was asked.
class MergingFrontEnd final : public FrontEnd {
  public:
    struct Wait {
        Clock::duration until; // from the start of the clock
        bool wakeOnInput;
        bool operator==(const Wait&) const = default;
    };

    explicit MergingFrontEnd(std::vector<std::pair<Clock::duration, KeyEvent>> events) {
        for (auto& [at, event] : events) {
            events_.push_back({Clock::time_point{} + at, std::move(event)});
        }
    }

    void present(const Display&) override {}
    std::optional<KeyEvent> takeKey() override {
        ++polls;
        if (events_.empty() || events_.front().first > now_) {
            return std::nullopt;
        }
        KeyEvent event = std::move(events_.front().second);
        events_.pop_front();
        return event;
    }
    void waitUntil(Clock::time_point deadline, bool wakeOnInput) override {
        waits.push_back({deadline - Clock::time_point{}, wakeOnInput});
        if (wakeOnInput && !events_.empty() && events_.front().first < deadline) {
            deadline = std::max(now_, events_.front().first);
        }
        now_ = std::max(now_, deadline);
    }
    void waitForInput(Clock::duration pollTime) override {
        inputWaits.push_back(pollTime);
        if (!events_.empty()) {
            now_ = std::max(now_, events_.front().first);
        }
    }
    bool takesEveryPoll() const override { return false; }
    Clock::time_point now() override { return now_; }
    void beep() override {}

    Clock::duration elapsed() const { return now_ - Clock::time_point{}; }

    std::vector<Wait> waits;
    std::vector<Clock::duration> inputWaits;
    long polls = 0;

  private:
    std::deque<std::pair<Clock::time_point, KeyEvent>> events_;
    Clock::time_point now_{};
};

struct LeftByF10 {};

TEST(MachineWait, PacedPollsOnAMergingFrontEndAreOneWaitCutShortByAKey) {
    struct Case {
        const char* what;
        std::vector<std::pair<Clock::duration, KeyEvent>> events;
        std::string key;
        std::vector<MergingFrontEnd::Wait> waits;
        long polls;
        Clock::duration ends;
    };
    const std::vector<Case> cases{
        {"no key: the first poll, the rest's whole time, then the last poll",
         {},
         "",
         {{1ms, true}, {10s, true}},
         2,
         10s},
        {"a key at 3 s", {{3s, KeyEvent::key("x")}}, "x", {{1ms, true}, {10s, true}}, 2, 3s},
        {"an F9 nobody listens to, then nothing",
         {{2s, KeyEvent::function(9)}},
         "",
         {{1ms, true}, {10s, true}, {10s, true}},
         3,
         10s},
        {"an F9 nobody listens to, then a key",
         {{2s, KeyEvent::function(9)}, {4s, KeyEvent::extended(scan::left)}},
         std::string("\0K", 2),
         {{1ms, true}, {10s, true}, {10s, true}},
         3,
         4s},
        {"a key already waiting: the first poll takes it at once",
         {{0s, KeyEvent::key("7")}},
         "7",
         {{1ms, true}},
         1,
         0s},
    };
    for (const Case& c : cases) {
        MergingFrontEnd frontEnd(c.events);
        Machine machine(frontEnd, 1);
        EXPECT_EQ(machine.readKeyWithin(10000, 1ms), c.key) << c.what;
        EXPECT_EQ(frontEnd.waits, c.waits) << c.what;
        EXPECT_EQ(frontEnd.polls, c.polls) << c.what;
        EXPECT_EQ(frontEnd.elapsed(), c.ends) << c.what;
        EXPECT_TRUE(frontEnd.inputWaits.empty()) << c.what << ": a paced poll never waits on";
    }
}

TEST(MachineWait, AnArmedF10DuringTheMergedWaitRunsItsHandlerAtOnce) {
    MergingFrontEnd frontEnd({{1500ms, KeyEvent::function(10)}, {1600ms, KeyEvent::key("x")}});
    Machine machine(frontEnd, 1);
    machine.onFunctionKey(10, [] { throw LeftByF10{}; });
    machine.enableFunctionKey(10);
    EXPECT_THROW(machine.readKeyWithin(10000, 1ms), LeftByF10);
    EXPECT_EQ(frontEnd.elapsed(), 1500ms);
}

TEST(MachineWait, PacedPollsOnAKeyScriptAreEveryOne) {
    struct Case {
        const char* script;
        std::string key;
        long polls;
        Clock::duration ends;
    };
    const std::vector<Case> cases{
        {"idle:4 x", "x", 5, 5ms},
        {"idle:5 x", "", 5, 5ms},
        {"x", "x", 1, 1ms},
        {"f9 idle:1 y", "y", 3, 3ms},
    };
    for (const Case& c : cases) {
        ScriptedMachine m(c.script);
        const auto start = m.frontEnd.now();
        EXPECT_EQ(m.machine.readKeyWithin(5, 1ms), c.key) << c.script;
        EXPECT_EQ(m.frontEnd.pollCount(), c.polls) << c.script;
        EXPECT_EQ(m.frontEnd.now() - start, c.ends) << c.script;
    }
}

TEST(MachineWait, AnEmptyPollWaitsForInputAndStandsForAFrame) {
    MergingFrontEnd frontEnd({{5s, KeyEvent::key("q")}});
    Machine machine(frontEnd, 1);
    EXPECT_EQ(machine.readKey(), "");
    EXPECT_EQ(machine.readKey(), "q");
    ASSERT_EQ(frontEnd.inputWaits.size(), 1u);
    EXPECT_EQ(frontEnd.inputWaits[0], 16667us);
    EXPECT_TRUE(frontEnd.waits.empty());

    // On a key script's virtual clock the empty poll is that frame's time.
    ScriptedMachine m("idle:3 q");
    const auto start = m.frontEnd.now();
    while (m.machine.readKey().empty()) {
    }
    EXPECT_EQ(m.frontEnd.now() - start, 3 * 16667us);
}

TEST(MachineWait, APacedPollNeverWaitsForInput) {
    MergingFrontEnd frontEnd({{1s, KeyEvent::key(" ")}});
    Machine machine(frontEnd, 1);
    int steps = 0;
    while (true) {
        machine.pace(25ms);
        ++steps;
        if (machine.readKey() == " ") {
            break;
        }
    }
    EXPECT_EQ(steps, 40);
    EXPECT_TRUE(frontEnd.inputWaits.empty());
}

} // namespace
} // namespace zq
