#pragma once
// SIGTERM, SIGINT and SIGHUP end the program the way closing the window does:
// the next key poll finds F10, so the quit is logged and every file in the
// making is finished first. A second signal of the same kind ends the program
// at once, as if it had no handler.

#include "platform/FrontEnd.h"

#include <signal.h>

#include <array>

namespace zq {

// While it lives, a write past the file size limit (SIGXFSZ) or into a pipe
// that nothing reads any more (SIGPIPE) fails as a write, which the program
// reports and survives, rather than ending the program without a word.
class WriteFailureSignals {
  public:
    WriteFailureSignals();
    // Gives the signals back to what handled them before.
    ~WriteFailureSignals();
    WriteFailureSignals(const WriteFailureSignals&) = delete;
    WriteFailureSignals& operator=(const WriteFailureSignals&) = delete;

  private:
    std::array<struct sigaction, 2> saved_{};
};

class StopSignals {
  public:
    // Takes the three signals, and lets failed writes fail as writes.
    StopSignals();
    // Gives the signals back to what handled them before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether one of the signals has come.
    static bool stopAsked();

  private:
    WriteFailureSignals writeFailures_;
    std::array<struct sigaction, 3> saved_{};
};

// The front end as the program sees it: once a stop is asked for, every poll
// finds F10, ahead of any key, and no wait holds it up.
class StoppableFrontEnd final : public FrontEnd {
  public:
    explicit StoppableFrontEnd(FrontEnd& inner) : inner_(inner) {}

    void present(const Display& display) override { inner_.present(display); }
    void presentLast(const Display& display) override { inner_.presentLast(display); }
    std::optional<KeyEvent> takeKey() override;
    void waitUntil(Clock::time_point deadline, bool wakeOnInput) override;
    void waitForInput(Clock::duration pollTime) override;
    bool takesEveryPoll() const override { return inner_.takesEveryPoll(); }
    Clock::time_point now() override { return inner_.now(); }
    void beep() override { inner_.beep(); }
    void screenChanged(const ScreenNotes& notes) override { inner_.screenChanged(notes); }

  private:
    FrontEnd& inner_;
};

} // namespace zq
