#pragma once
// The program's clocks: the steady one that paces the PC and times the waits,
// and the wall clock's count that seeds the random cases when no seed is given.

#include <chrono>
#include <cstdint>

namespace zq {

#if defined(__EMSCRIPTEN__)
// The browser build's C++ library reports a failed reading of its clocks by
// an exception whose message the C library's printf formats, which would
// bring printf into the program for that alone. The browser's clocks cannot
// fail: they are read straight from the C library.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<Clock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept;
};
#else
using Clock = std::chrono::steady_clock;
#endif

// The wall clock's time since 1970, in its own ticks.
std::uint64_t wallClockTicks() noexcept;

} // namespace zq
