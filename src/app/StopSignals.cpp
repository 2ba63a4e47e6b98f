#include "app/StopSignals.h"

#include <atomic>

namespace zq {
namespace {

constexpr std::array<int, 3> takenSignals = {SIGTERM, SIGINT, SIGHUP};
constexpr std::array<int, 2> writeSignals = {SIGXFSZ, SIGPIPE};

// A signal handler can tell the program something only through a flag of the
// process; this is the program's one such flag.
std::atomic<bool> stopFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void askStop(int /*signal*/) {
    stopFlag.store(true);
}

} // namespace

WriteFailureSignals::WriteFailureSignals() {
    for (std::size_t i = 0; i < writeSignals.size(); ++i) {
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_handler = SIG_IGN;
        sigaction(writeSignals[i], &action, &saved_[i]);
    }
}

WriteFailureSignals::~WriteFailureSignals() {
    for (std::size_t i = 0; i < writeSignals.size(); ++i) {
        sigaction(writeSignals[i], &saved_[i], nullptr);
    }
}

StopSignals::StopSignals() {
    stopFlag.store(false);
    for (std::size_t i = 0; i < takenSignals.size(); ++i) {
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_handler = askStop;
        // Interrupted writes go on (a wait for a log's reader ends: see
        // EventLog); a second signal finds the default action.
        action.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
        sigaction(takenSignals[i], &action, &saved_[i]);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < takenSignals.size(); ++i) {
        sigaction(takenSignals[i], &saved_[i], nullptr);
    }
}

bool StopSignals::stopAsked() {
    return stopFlag.load();
}

std::optional<KeyEvent> StoppableFrontEnd::takeKey() {
    if (StopSignals::stopAsked()) {
        return KeyEvent::function(10);
    }
    return inner_.takeKey();
}

void StoppableFrontEnd::waitUntil(Clock::time_point deadline, bool wakeOnInput) {
    if (!StopSignals::stopAsked()) {
        inner_.waitUntil(deadline, wakeOnInput);
    }
}

void StoppableFrontEnd::waitForInput(Clock::duration pollTime) {
    if (!StopSignals::stopAsked()) {
        inner_.waitForInput(pollTime);
    }
}

} // namespace zq
