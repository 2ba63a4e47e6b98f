#include "platform/web/WebFrontEnd.h"

#include "platform/web/WebKeyMap.h"
#include "platform/web/WebPage.h"

#include <algorithm>
#include <string_view>

namespace zq {
namespace {

// The PC speaker's beep, as the window sounds it.
constexpr int beepFrequency = 800;
constexpr int beepMilliseconds = 200;

// Beyond this the browser enlarges the picture the rest of the way: one for a
// wall of screens would take hundreds of megabytes.
constexpr int largestScaledWidth = 3840;
constexpr int largestScaledHeight = 2880;

// The picture the page wants: its size and scaling.
struct WantedPicture {
    int width = 0;
    int height = 0;
    Scaling scaling = Scaling::Sharp;
};

WantedPicture wantedPicture() {
    WantedPicture wanted;
    const int sharp = zq_web_picture_size(&wanted.width, &wanted.height);
    wanted.width = std::clamp(wanted.width, 0, largestScaledWidth);
    wanted.height = std::clamp(wanted.height, 0, largestScaledHeight);
    wanted.scaling = sharp != 0 ? Scaling::Sharp : Scaling::Nearest;
    return wanted;
}

} // namespace

void WebFrontEnd::present(const Display& display) {
    display_ = &display;
}

void WebFrontEnd::refresh() {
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
    const WantedPicture wanted = wantedPicture();
    const bool sizeChanged = scaler_.width() != wanted.width || scaler_.height() != wanted.height ||
                             scaler_.scaling() != wanted.scaling;
    const bool cursorOn = picture_.cursor.has_value() && cursorBlinkOn(blinkOrigin_, Clock::now());
    if (!pictureTaken_ || (!redrawNeeded_ && !sizeChanged && cursorOn == cursorDrawn_)) {
        return;
    }
    if (sizeChanged) {
        scaler_ = FrameScaler(wanted.width, wanted.height, wanted.scaling);
        scaled_.assign(
            static_cast<std::size_t>(wanted.width) * static_cast<std::size_t>(wanted.height), 0);
    }
    show(composeCanvasFrame(picture_, cursorOn, frame_), sizeChanged);
    cursorDrawn_ = cursorOn;
    redrawNeeded_ = false;
}

void WebFrontEnd::show(FrameArea changed, bool whole) {
    // A canvas not laid out (hidden) has no pixels to show anything in.
    if (scaler_.width() == 0 || scaler_.height() == 0) {
        return;
    }
    const ScaledArea area = scaler_.scaledArea(whole ? wholeFrame : changed);
    scaler_.draw(frame_, area, scaled_, scaler_.width());
    zq_web_show(scaled_.data(), scaler_.width(), scaler_.height(), area.x, area.y, area.width,
                area.height, picture_.borderRgb);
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
        // Sleep until the deadline, or the next blink of a cursor on show.
        const Clock::time_point wake =
            picture_.cursor ? std::min(deadline, nextBlinkEdge(blinkOrigin_, t)) : deadline;
        const std::chrono::duration<double, std::milli> left = wake - t;
        zq_web_sleep(left.count(), wakeOnInput ? 1 : 0);
    }
}

void WebFrontEnd::beep() {
    zq_web_beep(beepFrequency, beepMilliseconds);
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
