#pragma once
// A clock for the log's tests that moves only when the test moves it.

#include "app/LogLines.h"

namespace zq {

struct HandClock {
    Clock::time_point now{};
    LogClock reader() {
        return [this] { return now; };
    }
};

} // namespace zq
