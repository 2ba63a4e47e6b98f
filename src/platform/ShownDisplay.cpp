#include "platform/ShownDisplay.h"

#include <algorithm>

namespace zq {

void ShownDisplay::take(const Display& display, Clock::time_point now) {
    const std::uint64_t generation = display.generation();
    if (&display == display_ && generation_ == generation) {
        return;
    }
    const std::optional<CursorMark> cursorBefore = image_.cursor;
    const std::uint32_t borderBefore = image_.borderRgb;
    for (const FrameArea& area : captureChanges(display, image_)) {
        changed_.push_back(area);
    }
    // A cursor that moved, appeared, went or took another colour: both of its
    // places are drawn again.
    if (cursorBefore != image_.cursor) {
        for (const auto& cursor : {cursorBefore, image_.cursor}) {
            if (cursor) {
                changed_.push_back(cursorArea(*cursor));
            }
        }
    }
    if (!captured_ || borderBefore != image_.borderRgb) {
        redrawNeeded_ = true;
    }
    // As on the PC, a cursor that has just moved shows at once, so that typing
    // is always followed by a visible cursor.
    const bool cursorMoved = !cursorBefore || !image_.cursor ||
                             cursorBefore->row != image_.cursor->row ||
                             cursorBefore->column != image_.cursor->column;
    if (cursorMoved) {
        blinkOrigin_ = now;
    }
    display_ = &display;
    generation_ = generation;
    captured_ = true;
}

std::optional<FrameUpdate> ShownDisplay::update(Clock::time_point now) {
    if (!captured_) {
        return std::nullopt;
    }
    const bool on = cursorOn(now);
    if (on != cursorDrawn_ && image_.cursor) {
        changed_.push_back(cursorArea(*image_.cursor));
    }
    std::optional<FrameUpdate> due;
    if (redrawNeeded_) {
        due = FrameUpdate{true, {}, on};
    } else if (!changed_.empty()) {
        due = FrameUpdate{false, std::move(changed_), on};
    }
    changed_.clear();
    cursorDrawn_ = on;
    redrawNeeded_ = false;
    return due;
}

bool ShownDisplay::cursorOn(Clock::time_point now) const {
    return blink_ == CursorBlink::Drawn && image_.cursor.has_value() &&
           cursorBlinkOn(blinkOrigin_, now);
}

Clock::time_point ShownDisplay::nextBlink(Clock::time_point now) const {
    return nextBlinkEdge(blinkOrigin_, now);
}

Clock::time_point ShownDisplay::wakeTime(Clock::time_point deadline, Clock::time_point now) const {
    Clock::time_point wake = image_.cursor && blink_ == CursorBlink::Drawn
                                 ? std::min(deadline, nextBlink(now))
                                 : deadline;
    if (const auto bellChange = bell_.nextChange(now)) {
        wake = std::min(wake, *bellChange);
    }
    return wake;
}

} // namespace zq
