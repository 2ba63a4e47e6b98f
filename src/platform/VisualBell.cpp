#include "platform/VisualBell.h"

namespace zq {

void VisualBell::ring(Clock::time_point now) {
    if (latest_ && *latest_ > now) {
        return; // a flash is already due: this beep is part of it
    }
    previous_ = latest_;
    latest_ = now;
    if (previous_ && now < *previous_ + bellFlashSpacing) {
        latest_ = *previous_ + bellFlashSpacing;
    }
}

bool VisualBell::lit(Clock::time_point now) const {
    const auto showing = [now](const std::optional<Clock::time_point>& start) {
        return start && *start <= now && now < *start + bellFlashLength;
    };
    return showing(latest_) || showing(previous_);
}

std::optional<Clock::time_point> VisualBell::nextChange(Clock::time_point now) const {
    std::optional<Clock::time_point> next;
    for (const auto& start : {previous_, latest_}) {
        if (!start) {
            continue;
        }
        for (const Clock::time_point edge : {*start, *start + bellFlashLength}) {
            if (edge > now && (!next || edge < *next)) {
                next = edge;
            }
        }
    }
    return next;
}

} // namespace zq
