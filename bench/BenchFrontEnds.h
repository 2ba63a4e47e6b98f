#pragma once
// Front ends for the benchmarks: a virtual clock, so that pacing costs no
// time, and keys on demand, so that every wait of the program passes at once.

#include "platform/FrontEnd.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace zq::bench {

// Every poll finds the given key (none by default); every n-th poll, when
// n is set, finds the stop key instead.
class BenchKeys {
  public:
    explicit BenchKeys(std::optional<KeyEvent> everyPoll = std::nullopt, long stopEvery = 0,
                       KeyEvent stopKey = KeyEvent::key(" "))
        : everyPoll_(std::move(everyPoll)), stopEvery_(stopEvery), stopKey_(std::move(stopKey)) {}

    std::optional<KeyEvent> next() {
        ++polls_;
        if (stopEvery_ > 0 && polls_ % stopEvery_ == 0) {
            return stopKey_;
        }
        return everyPoll_;
    }

  private:
    std::optional<KeyEvent> everyPoll_;
    long stopEvery_ = 0;
    KeyEvent stopKey_;
    long polls_ = 0;
};

class VirtualClock {
  public:
    void waitUntil(Clock::time_point deadline) { now_ = std::max(now_, deadline); }
    Clock::time_point now() const { return now_; }

  private:
    Clock::time_point now_{};
};

// Shows nothing: the program logic alone.
class BenchFrontEnd final : public FrontEnd {
  public:
    explicit BenchFrontEnd(BenchKeys keys = BenchKeys()) : keys_(std::move(keys)) {}
    void present(const Display&) override {}
    std::optional<KeyEvent> takeKey() override { return keys_.next(); }
    void waitUntil(Clock::time_point deadline, bool) override { clock_.waitUntil(deadline); }
    Clock::time_point now() override { return clock_.now(); }
    void beep() override {}

  private:
    BenchKeys keys_;
    VirtualClock clock_;
};

// Shows every frame in a real front end and takes in its events, but skips
// its sleeps: everything a step costs but the pacing delay.
class UnpacedFrontEnd final : public FrontEnd {
  public:
    UnpacedFrontEnd(FrontEnd& shown, BenchKeys keys) : shown_(shown), keys_(std::move(keys)) {}
    void present(const Display& display) override { shown_.present(display); }
    std::optional<KeyEvent> takeKey() override {
        while (shown_.takeKey()) {
            // The window's own keys are not the benchmark's.
        }
        return keys_.next();
    }
    void waitUntil(Clock::time_point deadline, bool) override { clock_.waitUntil(deadline); }
    Clock::time_point now() override { return clock_.now(); }
    void beep() override {}

  private:
    FrontEnd& shown_;
    BenchKeys keys_;
    VirtualClock clock_;
};

} // namespace zq::bench
