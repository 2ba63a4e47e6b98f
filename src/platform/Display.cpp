#include "platform/Display.h"

#include "platform/Palette.h"
#include "platform/TextFont.h"

#include <stdexcept>

namespace zq {
namespace {

void renderText(const Display& display, std::span<std::uint32_t> out) {
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const TextCell& cell = display.text.cell(row, column);
            const TextGlyph& glyph = textGlyph(cell.code);
            const std::uint32_t fg = textColourRgb[cell.foreground & 15u];
            const std::uint32_t bg = textColourRgb[cell.background & 15u];
            for (int y = 0; y < 8; ++y) {
                const std::size_t base =
                    static_cast<std::size_t>(((row - 1) * 8 + y) * 640 + (column - 1) * 8);
                const unsigned bits = glyph[static_cast<std::size_t>(y)];
                for (int x = 0; x < 8; ++x) {
                    out[base + static_cast<std::size_t>(x)] = (bits & (0x80u >> x)) ? fg : bg;
                }
            }
        }
    }
}

} // namespace

int nativeWidth(const Display& display) {
    return display.mode == DisplayMode::Graphics1 ? 320 : 640;
}

void renderNative(const Display& display, std::span<std::uint32_t> out) {
    const int width = nativeWidth(display);
    if (out.size() < static_cast<std::size_t>(width * 200)) {
        throw std::length_error("picture buffer too small");
    }
    if (display.mode == DisplayMode::Text) {
        renderText(display, out);
        return;
    }
    const GraphicsScreen& g = display.graphics;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < width; ++x) {
            const int colour = g.pixel(x, y);
            out[static_cast<std::size_t>(y * width + x)] =
                display.mode == DisplayMode::Graphics1
                    ? mode1ColourRgb[static_cast<std::size_t>(colour & 3)]
                    : mode2ColourRgb[static_cast<std::size_t>(colour & 1)];
        }
    }
}

void renderDisplay(const Display& display, std::span<std::uint32_t> out) {
    if (out.size() < 640u * 200u) {
        throw std::length_error("picture buffer too small");
    }
    if (display.mode != DisplayMode::Graphics1) {
        renderNative(display, out);
        return;
    }
    const GraphicsScreen& g = display.graphics;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const std::uint32_t rgb = mode1ColourRgb[static_cast<std::size_t>(g.pixel(x, y) & 3)];
            const std::size_t at = static_cast<std::size_t>(y * 640 + 2 * x);
            out[at] = rgb;
            out[at + 1] = rgb;
        }
    }
}

} // namespace zq
