#include "platform/DisplayOverlay.h"

#include "platform/Palette.h"

namespace zq {
namespace {

constexpr int cellSize = 8;
constexpr int cursorFirstLine = 6;

long halfPeriodsSince(Clock::time_point origin, Clock::time_point now) {
    if (now < origin) {
        return 0;
    }
    return static_cast<long>((now - origin) / cursorBlinkHalfPeriod);
}

} // namespace

std::optional<CursorMark> cursorMark(const Display& display) {
    const Cursor& c = display.cursor;
    const bool onScreen =
        c.row >= 1 && c.row <= TextScreen::rows && c.column >= 1 && c.column <= TextScreen::columns;
    if (display.mode != DisplayMode::Text || !c.visible || !onScreen) {
        return std::nullopt;
    }
    const TextCell& cell = display.text.cell(c.row, c.column);
    return CursorMark{c.row, c.column, textColourRgb[cell.foreground & 15u]};
}

FrameArea cursorArea(const CursorMark& cursor) {
    return {(cursor.column - 1) * cellSize, (cursor.row - 1) * cellSize + cursorFirstLine, cellSize,
            cellSize - cursorFirstLine};
}

bool cursorBlinkOn(Clock::time_point origin, Clock::time_point now) {
    return halfPeriodsSince(origin, now) % 2 == 0;
}

Clock::time_point nextBlinkEdge(Clock::time_point origin, Clock::time_point now) {
    return origin + (halfPeriodsSince(origin, now) + 1) * cursorBlinkHalfPeriod;
}

std::uint32_t borderRgb(const Display& display) {
    return display.mode == DisplayMode::Text
               ? textColourRgb[static_cast<std::size_t>(display.border & 15)]
               : 0x000000u;
}

} // namespace zq
