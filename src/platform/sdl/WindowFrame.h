#pragma once
// The window's frame: the captured picture as the window's pixels, with the
// text cursor drawn over it.

#include "platform/ScreenImage.h"

#include <cstdint>
#include <span>

namespace zq {

// The frame for the window as 0xAARRGGBB, opaque: the picture, with the cursor
// (its underline, cursorArea) when cursorOn.
void composeFrame(const ScreenImage& image, bool cursorOn, std::span<std::uint32_t> frame);

// Redraws only the cursor's area of a composed frame, for a blink.
void drawCursor(const ScreenImage& image, bool cursorOn, std::span<std::uint32_t> frame);

// Redraws one area of a composed frame as composeFrame would draw it.
void composeArea(const ScreenImage& image, bool cursorOn, const FrameArea& area,
                 std::span<std::uint32_t> frame);

} // namespace zq
