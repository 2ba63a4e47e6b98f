#pragma once
// The beep made visible: every beep also flashes the surround of the picture,
// for pupils who cannot hear it and classrooms whose speakers are off. The
// emulated screen is never touched; a front end paints the flash around it.
//
// However fast beeps come (a held key), flashes start at most three times a
// second, the most a flashing area may: a beep during a flash or soon after
// one brings the next flash as soon as that is allowed, and any beeps before
// it begins are in it.

#include "platform/FrontEnd.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace zq {

inline constexpr auto bellFlashLength = std::chrono::milliseconds(150);
// A little over a third of a second: never three flash starts and a fourth
// within one second.
inline constexpr auto bellFlashSpacing = std::chrono::milliseconds(340);
// The PC's bright yellow: seen against black and every border colour.
inline constexpr std::uint32_t bellFlashRgb = 0xFFFF55;

class VisualBell {
  public:
    // A beep at that moment.
    void ring(Clock::time_point now);
    // Whether the surround shows the flash at that moment.
    bool lit(Clock::time_point now) const;
    // The next moment after now at which lit() changes, if any is to come.
    std::optional<Clock::time_point> nextChange(Clock::time_point now) const;

  private:
    // The start of the latest flash, which may lie ahead when it waits for the
    // spacing, and the one before it, which may still be on show.
    std::optional<Clock::time_point> latest_;
    std::optional<Clock::time_point> previous_;
};

} // namespace zq
