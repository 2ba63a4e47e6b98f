/*
 * Turns the captured picture into opaque window pixels, whole or one area at a time, and lays the
 * cursor over them. The picture is only read, so what lies beneath the cursor can be fetched from
 * it again. drawCursor and composeArea write just part of the frame and count on an earlier
 * composeFrame for the rest.
 */
#include "platform/sdl/WindowFrame.h"

#include <algorithm>
#include <stdexcept>

namespace zq {
namespace {

constexpr std::uint32_t opaque = 0xFF000000u;

} // namespace

void drawCursor(const ScreenImage& image, bool cursorOn, std::span<std::uint32_t> frame) {
    if (!image.cursor || frame.size() < image.picture.size()) {
        return;
    }
    const FrameArea area = cursorArea(*image.cursor);
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto start = static_cast<std::size_t>(y * displayPixelWidth + area.x);
        for (std::size_t i = start; i < start + static_cast<std::size_t>(area.width); ++i) {
            // With the cursor off, the picture's own pixels go back, which wipes the underline.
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

void composeArea(const ScreenImage& image, bool cursorOn, const FrameArea& area,
                 std::span<std::uint32_t> frame) {
    if (frame.size() < image.picture.size()) {
        throw std::length_error("frame buffer too small");
    }
    // An area past the edge shrinks to nothing: x = 700, width 20 gives left and right both 640.
    const int left = std::clamp(area.x, 0, displayPixelWidth);
    const int right = std::clamp(area.x + area.width, left, displayPixelWidth);
    const int top = std::clamp(area.y, 0, displayPixelHeight);
    const int bottom = std::clamp(area.y + area.height, top, displayPixelHeight);
    for (int y = top; y < bottom; ++y) {
        const auto start = static_cast<std::ptrdiff_t>(y * displayPixelWidth + left);
        std::transform(image.picture.begin() + start,
                       image.picture.begin() + start + (right - left), frame.begin() + start,
                       [](std::uint32_t rgb) { return rgb | opaque; });
    }
    if (image.cursor) {
        const FrameArea c = cursorArea(*image.cursor);
        const bool overlaps =
            c.x < right && c.x + c.width > left && c.y < bottom && c.y + c.height > top;
        // The copy above wiped the cursor where the two overlap. It is redrawn whole, even outside
        // the area, so cursorOn must match the rest of the frame.
        if (overlaps) {
            drawCursor(image, cursorOn, frame);
        }
    }
}

} // namespace zq
