#include "platform/web/WebScreen.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace zq {
namespace {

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

} // namespace

FrameArea composeCanvasFrame(const ScreenImage& image, bool cursorOn,
                             std::span<std::uint32_t> frame) {
    if (frame.size() < image.picture.size()) {
        throw std::length_error("canvas frame buffer too small");
    }
    const std::optional<CursorMark> cursor = cursorOn ? image.cursor : std::nullopt;
    const FrameArea underline = cursor ? cursorArea(*cursor) : FrameArea{};
    ChangedArea changed;
    for (int y = 0; y < displayPixelHeight; ++y) {
        const bool cursorRow = y >= underline.y && y < underline.y + underline.height;
        for (int x = 0; x < displayPixelWidth; ++x) {
            const auto i = static_cast<std::size_t>(y * displayPixelWidth + x);
            const bool onUnderline =
                cursorRow && x >= underline.x && x < underline.x + underline.width;
            const std::uint32_t word = canvasWord(onUnderline ? cursor->rgb : image.picture[i]);
            if (frame[i] != word) {
                frame[i] = word;
                changed.add(x, y);
            }
        }
    }
    return changed.area();
}

} // namespace zq
