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

// Grows to hold every point it is told of.
class ChangedArea {
  public:
    void add(int x, int y) {
        left_ = std::min(left_, x);
        right_ = std::max(right_, x);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
    }
    FrameArea area() const {
        if (right_ < left_) {
            return {};
        }
        return {left_, top_, right_ - left_ + 1, bottom_ - top_ + 1};
    }

  private:
    int left_ = displayPixelWidth;
    int right_ = -1;
    int top_ = displayPixelHeight;
    int bottom_ = -1;
};

long halfPeriodsSince(Clock::time_point origin, Clock::time_point now) {
    if (now < origin) {
        return 0;
    }
    return static_cast<long>((now - origin) / cursorBlinkHalfPeriod);
}

} // namespace

void capturePicture(const Display& display, WebPicture& picture) {
    renderDisplay(display, picture.pixels);
    picture.cursor = cursorMark(display);
    picture.borderRgb = borderRgb(display);
}

FrameArea composeCanvasFrame(const WebPicture& picture, bool cursorOn,
                             std::span<std::uint32_t> frame) {
    if (frame.size() < picture.pixels.size()) {
        throw std::length_error("canvas frame buffer too small");
    }
    const std::optional<CursorMark> cursor = cursorOn ? picture.cursor : std::nullopt;
    const int cursorX = cursor ? (cursor->column - 1) * cellSize : -cellSize;
    const int cursorY = cursor ? (cursor->row - 1) * cellSize + cursorFirstLine : -cellSize;
    ChangedArea changed;
    for (int y = 0; y < displayPixelHeight; ++y) {
        const bool cursorRow = y >= cursorY && y < cursorY + (cellSize - cursorFirstLine);
        for (int x = 0; x < displayPixelWidth; ++x) {
            const auto i = static_cast<std::size_t>(y * displayPixelWidth + x);
            const bool underline = cursorRow && x >= cursorX && x < cursorX + cellSize;
            const std::uint32_t word = canvasWord(underline ? cursor->rgb : picture.pixels[i]);
            if (frame[i] != word) {
                frame[i] = word;
                changed.add(x, y);
            }
        }
    }
    return changed.area();
}

bool cursorBlinkOn(Clock::time_point origin, Clock::time_point now) {
    return halfPeriodsSince(origin, now) % 2 == 0;
}

Clock::time_point nextBlinkEdge(Clock::time_point origin, Clock::time_point now) {
    return origin + (halfPeriodsSince(origin, now) + 1) * cursorBlinkHalfPeriod;
}

} // namespace zq
