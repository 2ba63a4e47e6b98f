#include "platform/web/WebScreen.h"

#include "platform/Palette.h"

#include <algorithm>
#include <stdexcept>

namespace zq {
namespace {

constexpr int cellSize = 8;
constexpr int cursorFirstLine = 6;

// 0xRRGGBB as the canvas's bytes R, G, B, A, read as one little-endian word.
constexpr std::uint32_t canvasWord(std::uint32_t rgb) {
    return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

void putRgb(std::span<std::uint32_t> words, std::size_t pixel, std::uint32_t rgb) {
    words[pixel] = canvasWord(rgb);
}

long halfPeriodsSince(Clock::time_point origin, Clock::time_point now) {
    if (now < origin) {
        return 0;
    }
    return static_cast<long>((now - origin) / cursorBlinkHalfPeriod);
}

} // namespace

void capturePicture(const Display& display, WebPicture& picture) {
    renderDisplay(display, picture.pixels);
    picture.cursor.reset();
    const Cursor& c = display.cursor;
    const bool onScreen =
        c.row >= 1 && c.row <= TextScreen::rows && c.column >= 1 && c.column <= TextScreen::columns;
    if (display.mode == DisplayMode::Text && c.visible && onScreen) {
        const TextCell& cell = display.text.cell(c.row, c.column);
        picture.cursor = TextCursorMark{c.row, c.column, textColourRgb[cell.foreground & 15u]};
    }
    // The graphics modes keep the border black: the program's palette has no other.
    picture.borderRgb = display.mode == DisplayMode::Text
                            ? textColourRgb[static_cast<std::size_t>(display.border & 15)]
                            : 0x000000u;
}

void composeCanvasFrame(const WebPicture& picture, bool cursorOn, std::span<std::uint32_t> frame) {
    if (frame.size() < picture.pixels.size()) {
        throw std::length_error("canvas frame buffer too small");
    }
    std::transform(picture.pixels.begin(), picture.pixels.end(), frame.begin(), canvasWord);
    if (!cursorOn || !picture.cursor) {
        return;
    }
    const TextCursorMark& mark = *picture.cursor;
    for (int line = cursorFirstLine; line < cellSize; ++line) {
        const int y = (mark.row - 1) * cellSize + line;
        const int x0 = (mark.column - 1) * cellSize;
        for (int x = x0; x < x0 + cellSize; ++x) {
            putRgb(frame, static_cast<std::size_t>(y * displayPixelWidth + x), mark.rgb);
        }
    }
}

bool cursorBlinkOn(Clock::time_point origin, Clock::time_point now) {
    return halfPeriodsSince(origin, now) % 2 == 0;
}

Clock::time_point nextBlinkEdge(Clock::time_point origin, Clock::time_point now) {
    return origin + (halfPeriodsSince(origin, now) + 1) * cursorBlinkHalfPeriod;
}

} // namespace zq
