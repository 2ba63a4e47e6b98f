#include "platform/web/WebScreen.h"

#include "platform/Palette.h"

#include <stdexcept>

namespace zq {
namespace {

constexpr int cellSize = 8;
constexpr int cursorFirstLine = 6;

void putRgb(std::span<std::uint8_t> rgba, std::size_t pixel, std::uint32_t rgb) {
    const std::size_t at = pixel * 4;
    rgba[at] = static_cast<std::uint8_t>(rgb >> 16);
    rgba[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
    rgba[at + 2] = static_cast<std::uint8_t>(rgb);
    rgba[at + 3] = 0xFF;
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

void composeCanvasFrame(const WebPicture& picture, bool cursorOn, std::span<std::uint8_t> rgba) {
    if (rgba.size() < canvasFrameBytes) {
        throw std::length_error("canvas frame buffer too small");
    }
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        putRgb(rgba, i, picture.pixels[i]);
    }
    if (!cursorOn || !picture.cursor) {
        return;
    }
    const TextCursorMark& mark = *picture.cursor;
    for (int line = cursorFirstLine; line < cellSize; ++line) {
        const int y = (mark.row - 1) * cellSize + line;
        const int x0 = (mark.column - 1) * cellSize;
        for (int x = x0; x < x0 + cellSize; ++x) {
            putRgb(rgba, static_cast<std::size_t>(y * displayPixelWidth + x), mark.rgb);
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
