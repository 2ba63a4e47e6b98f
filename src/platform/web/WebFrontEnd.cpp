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

} // namespace

void WebFrontEnd::present(const Display& display) {
    display_ = &display;
}

void WebFrontEnd::refresh() {
    const Clock::time_point now = Clock::now();
    if (display_ != nullptr) {
        shown_.take(*display_, now);
    }
    const std::optional<FrameUpdate> due = shown_.update(now);
    if (!due) {
        return;
    }
    // The whole frame is compared with what the canvas holds, which sends the
    // canvas only the pixels that changed.
    const FrameArea changed = composeCanvasFrame(shown_.image(), due->cursorOn, frame_);
    zq_web_show(frame_.data(), displayPixelWidth, displayPixelHeight, changed.x, changed.y,
                changed.width, changed.height, shown_.image().borderRgb);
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
    waitShowing(
        shown_, deadline, wakeOnInput, [this] { refresh(); },
        [] { return zq_web_key_pending() != 0; },
        [wakeOnInput](Clock::duration left) {
            const std::chrono::duration<double, std::milli> milliseconds = left;
            zq_web_sleep(milliseconds.count(), wakeOnInput ? 1 : 0);
        });
}

void WebFrontEnd::waitForInput(Clock::duration) {
    waitUntil(Clock::time_point::max(), true);
}

void WebFrontEnd::beep() {
    zq_web_beep(beepFrequency, beepMilliseconds);
}

void WebFrontEnd::presentLast(const Display& display) {
    present(display);
    refresh();
    display_ = nullptr;
}

void WebFrontEnd::waitForRestart() {
    zq_web_program_ended();
    // The last picture stays, its cursor blinking, as at the system's prompt.
    while (zq_web_restart_requested() == 0) {
        refresh();
        const Clock::time_point t = Clock::now();
        const std::chrono::duration<double, std::milli> left =
            shown_.wakeTime(Clock::time_point::max(), t) - t;
        zq_web_sleep(left.count(), 0);
    }
    // The next run starts on a display of its own, drawn afresh.
    shown_ = ShownDisplay();
}

} // namespace zq
