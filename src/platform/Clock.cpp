#include "platform/Clock.h"

#if defined(__EMSCRIPTEN__)
#include <time.h>
#endif

namespace zq {

#if defined(__EMSCRIPTEN__)

namespace {

std::int64_t nanoseconds(clockid_t clock) noexcept {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

Clock::time_point Clock::now() noexcept {
    return time_point(duration(nanoseconds(CLOCK_MONOTONIC)));
}

// In microseconds, as the library's system_clock counts there.
std::uint64_t wallClockTicks() noexcept {
    return static_cast<std::uint64_t>(nanoseconds(CLOCK_REALTIME) / 1000);
}

#else

std::uint64_t wallClockTicks() noexcept {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

#endif

} // namespace zq
