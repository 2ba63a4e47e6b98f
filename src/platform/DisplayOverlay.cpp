#include "platform/DisplayOverlay.h"

#include "platform/Palette.h"

namespace zq {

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

std::uint32_t borderRgb(const Display& display) {
    return display.mode == DisplayMode::Text
               ? textColourRgb[static_cast<std::size_t>(display.border & 15)]
               : 0x000000u;
}

} // namespace zq
