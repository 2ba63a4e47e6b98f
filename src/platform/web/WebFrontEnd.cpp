#include "platform/web/WebFrontEnd.h"

#include "platform/web/WebKeyMap.h"
#include "platform/web/WebPage.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zq {
namespace {

// Caption, headers and rows a line each, cells parted by tabs: the program's
// texts hold neither.
std::string tableLines(const ScreenTable& table) {
    std::string lines = table.caption;
    const auto addLine = [&lines](const std::vector<std::string>& cells) {
        lines += '\n';
        for (std::size_t i = 0; i < cells.size(); ++i) {
            lines += (i == 0 ? "" : "\t") + cells[i];
        }
    };
    addLine(table.columns);
    for (const auto& row : table.rows) {
        addLine(row);
    }
    return lines;
}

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
    const Clock::time_point now = Clock::now();
    if (display_ != nullptr) {
        shown_.take(*display_, now);
    }
    // The page's frame around the canvas flashes; the canvas stays as it is.
    const bool bellLit = shown_.bellLit(now);
    if (bellLit != bellShown_) {
        zq_web_bell(bellLit ? 1 : 0);
        bellShown_ = bellLit;
    }
    const WantedPicture wanted = wantedPicture();
    const bool sizeChanged = scaler_.width() != wanted.width || scaler_.height() != wanted.height ||
                             scaler_.scaling() != wanted.scaling;
    if (sizeChanged) {
        scaler_ = FrameScaler(wanted.width, wanted.height, wanted.scaling);
        scaled_.assign(
            static_cast<std::size_t>(wanted.width) * static_cast<std::size_t>(wanted.height), 0);
        shown_.redrawAll();
    }
    const std::optional<FrameUpdate> due = shown_.update(now);
    if (!due) {
        return;
    }
    // The whole frame is compared with what the canvas holds, which sends the
    // canvas only the pixels that changed.
    show(composeCanvasFrame(shown_.image(), due->cursorOn, frame_), due->whole);
    showCursor();
}

void WebFrontEnd::show(FrameArea changed, bool whole) {
    // A canvas not laid out (hidden) has no pixels to show anything in.
    if (scaler_.width() == 0 || scaler_.height() == 0) {
        return;
    }
    const ScaledArea area = scaler_.scaledArea(whole ? wholeFrame : changed);
    scaler_.draw(frame_, area, scaled_, scaler_.width());
    zq_web_show(scaled_.data(), scaler_.width(), scaler_.height(), area.x, area.y, area.width,
                area.height, shown_.image().borderRgb);
}

void WebFrontEnd::showCursor() {
    const std::optional<CursorMark>& cursor = shown_.image().cursor;
    if (!cursor || scaler_.width() == 0 || scaler_.height() == 0) {
        zq_web_cursor(nullptr, 0, 0, 0, 0, 0);
        return;
    }
    // The scaled pixels the underline reaches, its blends with the cell
    // included, drawn from the frame with the underline lit, then drawn back
    // without it.
    const FrameArea underline = cursorArea(*cursor);
    const ScaledArea area = scaler_.scaledArea(underline);
    std::vector<std::uint32_t> unlit;
    for (int y = underline.y; y < underline.y + underline.height; ++y) {
        for (int x = underline.x; x < underline.x + underline.width; ++x) {
            std::uint32_t& word = frame_[static_cast<std::size_t>(y * displayPixelWidth + x)];
            unlit.push_back(word);
            word = canvasWord(cursor->rgb);
        }
    }
    scaler_.draw(frame_, area, scaled_, scaler_.width());
    cursorPixels_.clear();
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto row =
            scaled_.begin() + static_cast<std::ptrdiff_t>(y) * scaler_.width() + area.x;
        cursorPixels_.insert(cursorPixels_.end(), row, row + area.width);
    }
    auto next = unlit.begin();
    for (int y = underline.y; y < underline.y + underline.height; ++y) {
        for (int x = underline.x; x < underline.x + underline.width; ++x) {
            frame_[static_cast<std::size_t>(y * displayPixelWidth + x)] = *next++;
        }
    }
    scaler_.draw(frame_, area, scaled_, scaler_.width());
    const bool restart = blinkSent_ != shown_.blinkOrigin();
    blinkSent_ = shown_.blinkOrigin();
    zq_web_cursor(cursorPixels_.data(), area.x, area.y, area.width, area.height, restart ? 1 : 0);
}

std::optional<KeyEvent> WebFrontEnd::takeKey() {
    std::array<char, 32> name{};
    int repeat = 0;
    for (;;) {
        const int length = zq_web_take_key(name.data(), static_cast<int>(name.size()), &repeat);
        if (length < 0) {
            return std::nullopt;
        }
        // The page's own wake: no key has an empty name.
        if (length == 0) {
            return KeyEvent::wake();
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
            return true;
        });
}

void WebFrontEnd::waitForInput(Clock::duration) {
    waitUntil(Clock::time_point::max(), true);
}

void WebFrontEnd::beep() {
    zq_web_beep(beepFrequency, beepMilliseconds);
    shown_.ringBell(Clock::now());
}

void WebFrontEnd::screenChanged(const ScreenNotes& notes) {
    std::string keys;
    for (const std::string& token : notes.keys.value_or(std::vector<std::string>{})) {
        keys += (keys.empty() ? "" : " ") + token;
    }
    zq_web_screen_notes(notes.keys ? keys.c_str() : nullptr, notes.keyLegend.c_str(),
                        notes.description.c_str());
    // Kept as the page was given it: a table of its own would be copied and
    // compared field by field, code the page's program need not carry.
    std::optional<std::string> table;
    if (notes.table) {
        table = tableLines(*notes.table);
    }
    if (table != tableSent_) {
        zq_web_screen_table(table ? table->c_str() : nullptr);
        tableSent_ = std::move(table);
    }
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
    shown_ = ShownDisplay(CursorBlink::ByOutput);
    if (bellShown_) {
        zq_web_bell(0);
        bellShown_ = false;
    }
}

} // namespace zq
