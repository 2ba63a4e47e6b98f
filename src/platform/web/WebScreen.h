#pragma once
// The page's canvas: the captured picture as the canvas's image data, with the
// text cursor drawn over it.

#include "platform/DisplayOverlay.h"
#include "platform/ScreenImage.h"

#include <cstdint>
#include <span>

namespace zq {

inline constexpr std::size_t canvasFramePixels =
    static_cast<std::size_t>(displayPixelWidth * displayPixelHeight);

// 0xRRGGBB as the canvas's bytes R, G, B, A, read as one little-endian word.
constexpr std::uint32_t canvasWord(std::uint32_t rgb) {
    return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

// Brings the canvas's image data up to date, one word a pixel that memory
// holds as the bytes R, G, B, A (opaque): the picture, with the cursor (its
// underline, cursorArea) when cursorOn. Returns the smallest area holding every
// pixel that changed, so that only that much goes to the canvas (a blink of the
// cursor is 16 pixels).
FrameArea composeCanvasFrame(const ScreenImage& image, bool cursorOn,
                             std::span<std::uint32_t> frame);

} // namespace zq
