#include "platform/sdl/ScreenImage.h"

#include "platform/Palette.h"

#include <algorithm>
#include <stdexcept>

namespace zq {
namespace {

constexpr std::uint32_t opaque = 0xFF000000u;
constexpr int cellSize = 8;
constexpr int cursorFirstLine = 6;

} // namespace

void captureDisplay(const Display& display, ScreenImage& image) {
    renderDisplay(display, image.picture);
    image.cursor.reset();
    const Cursor& c = display.cursor;
    const bool onScreen =
        c.row >= 1 && c.row <= TextScreen::rows && c.column >= 1 && c.column <= TextScreen::columns;
    if (display.mode == DisplayMode::Text && c.visible && onScreen) {
        const TextCell& cell = display.text.cell(c.row, c.column);
        image.cursor = CursorMark{c.row, c.column, textColourRgb[cell.foreground & 15u]};
    }
    // The graphics modes keep the border black: the program's palette has no other.
    image.borderRgb = display.mode == DisplayMode::Text
                          ? textColourRgb[static_cast<std::size_t>(display.border & 15)]
                          : 0x000000u;
}

FrameArea cursorArea(const CursorMark& cursor) {
    return {(cursor.column - 1) * cellSize, (cursor.row - 1) * cellSize + cursorFirstLine, cellSize,
            cellSize - cursorFirstLine};
}

void drawCursor(const ScreenImage& image, bool cursorOn, std::span<std::uint32_t> frame) {
    if (!image.cursor || frame.size() < image.picture.size()) {
        return;
    }
    const FrameArea area = cursorArea(*image.cursor);
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto start = static_cast<std::size_t>(y * displayPixelWidth + area.x);
        for (std::size_t i = start; i < start + static_cast<std::size_t>(area.width); ++i) {
            frame[i] = (cursorOn ? image.cursor->rgb : image.picture[i]) | opaque;
        }
    }
}

void composeFrame(const ScreenImage& image, bool cursorOn, std::span<std::uint32_t> frame) {
    if (frame.size() < image.picture.size()) {
        throw std::length_error("frame buffer too small");
    }
    std::transform(image.picture.begin(), image.picture.end(), frame.begin(),
                   [](std::uint32_t rgb) { return rgb | opaque; });
    if (cursorOn) {
        drawCursor(image, true, frame);
    }
}

} // namespace zq
