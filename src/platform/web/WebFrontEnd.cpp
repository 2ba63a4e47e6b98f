#include "platform/web/WebFrontEnd.h"

#include "platform/web/WebKeyMap.h"
#include "platform/web/WebPage.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace zq {
namespace {

// The PC speaker's beep, as the window sounds it.
constexpr int beepFrequency = 800;
constexpr int beepMilliseconds = 200;

} // namespace

void WebFrontEnd::present(const Display& display) {
    display_ = &display;
}

void WebFrontEnd::refresh() {
    const bool bellLit = bell_.lit(Clock::now());
    if (bellLit != bellShown_) {
        zq_web_bell(bellLit ? 1 : 0);
        bellShown_ = bellLit;
    }
    const std::optional<std::uint64_t> generation =
        display_ != nullptr ? std::optional(display_->generation()) : std::nullopt;
    if (generation && shownGeneration_ != generation) {
        const Cursor& c = display_->cursor;
        const bool cursorMoved = !picture_.cursor.has_value() || c.row != picture_.cursor->row ||
                                 c.column != picture_.cursor->column;
        capturePicture(*display_, picture_);
        shownGeneration_ = generation;
        pictureTaken_ = true;
        redrawNeeded_ = true;
        // As on the PC, a cursor that has just moved shows at once, so that
        // typing is always followed by a visible cursor.
        if (cursorMoved) {
            blinkOrigin_ = Clock::now();
        }
    }
    const bool cursorOn = picture_.cursor.has_value() && cursorBlinkOn(blinkOrigin_, Clock::now());
    if (!pictureTaken_ || (!redrawNeeded_ && cursorOn == cursorDrawn_)) {
        return;
    }
    const FrameArea changed = composeCanvasFrame(picture_, cursorOn, frame_);
    zq_web_show(frame_.data(), displayPixelWidth, displayPixelHeight, changed.x, changed.y,
                changed.width, changed.height, picture_.borderRgb);
    cursorDrawn_ = cursorOn;
    redrawNeeded_ = false;
}

std::optional<KeyEvent> WebFrontEnd::takeKey() {
    std::array<char, 32> name{};
    int repeat = 0;
    for (;;) {
        const int length = zq_web_take_key(name.data(), static_cast<int>(name.size()), &repeat);
        if (length < 0) {
            return std::nullopt;
        }
        const auto size = static_cast<std::size_t>(std::min(length, static_cast<int>(name.size())));
        // Keys the PC keyboard does not have (Shift alone, media keys) are
        // passed over, as if never pressed.
        if (auto key = webKeyEvent(std::string_view(name.data(), size), repeat != 0)) {
            return key;
        }
    }
}

void WebFrontEnd::waitUntil(Clock::time_point deadline, bool wakeOnInput) {
    for (;;) {
        refresh();
        if (wakeOnInput && zq_web_key_pending() != 0) {
            return;
        }
        const Clock::time_point t = Clock::now();
        if (t >= deadline) {
            return;
        }
        // Sleep until the deadline, the next blink of a cursor on show or the
        // bell's next flash or its end.
        const std::chrono::duration<double, std::milli> left = nextWake(deadline, t) - t;
        zq_web_sleep(left.count(), wakeOnInput ? 1 : 0);
    }
}

Clock::time_point WebFrontEnd::nextWake(Clock::time_point deadline, Clock::time_point now) const {
    Clock::time_point wake = deadline;
    if (picture_.cursor) {
        wake = std::min(wake, nextBlinkEdge(blinkOrigin_, now));
    }
    if (const auto bellChange = bell_.nextChange(now)) {
        wake = std::min(wake, *bellChange);
    }
    return wake;
}

void WebFrontEnd::beep() {
    zq_web_beep(beepFrequency, beepMilliseconds);
    bell_.ring(Clock::now());
}

void WebFrontEnd::screenChanged(const ScreenNotes& notes) {
    std::string keys;
    for (const std::string& token : notes.keys.value_or(std::vector<std::string>{})) {
        keys += (keys.empty() ? "" : " ") + token;
    }
    zq_web_screen_notes(notes.keys ? keys.c_str() : nullptr, notes.keyLegend.c_str(),
                        notes.description.c_str());
}

void WebFrontEnd::showFinalPicture(const Display& display) {
    present(display);
    refresh();
    display_ = nullptr;
    shownGeneration_.reset();
}

void WebFrontEnd::waitForRestart() {
    zq_web_program_ended();
    // The last picture stays, its cursor blinking, as at the system's prompt.
    while (zq_web_restart_requested() == 0) {
        refresh();
        const Clock::time_point t = Clock::now();
        const std::chrono::duration<double, std::milli> left = nextBlinkEdge(blinkOrigin_, t) - t;
        zq_web_sleep(left.count(), 0);
    }
    pictureTaken_ = false;
}

} // namespace zq
