#include "platform/sdl/PictureScaler.h"

#include <algorithm>

namespace zq {

PictureScaler::PictureScaler(const PictureRect& target, Scaling scaling)
    : target_(target), scaler_(target.width, target.height, scaling) {}

PictureRect PictureScaler::windowArea(const FrameArea& area) const {
    const ScaledArea a = scaler_.scaledArea(area);
    if (a.width <= 0 || a.height <= 0) {
        return {};
    }
    return {target_.x + a.x, target_.y + a.y, a.width, a.height};
}

void PictureScaler::draw(std::span<const std::uint32_t> frame, const PictureRect& windowArea,
                         std::span<std::uint32_t> window, int pitch) const {
    const auto origin = static_cast<std::size_t>(std::max(target_.y, 0)) *
                            static_cast<std::size_t>(std::max(pitch, 0)) +
                        static_cast<std::size_t>(std::max(target_.x, 0));
    if (target_.x < 0 || target_.y < 0 || origin >= window.size()) {
        return;
    }
    const ScaledArea area{windowArea.x - target_.x, windowArea.y - target_.y, windowArea.width,
                          windowArea.height};
    scaler_.draw(frame, area, window.subspan(origin), pitch);
}

void fillBorder(const PictureRect& picture, int width, int height, std::uint32_t colour,
                std::span<std::uint32_t> window, int pitch) {
    for (int y = 0; y < height; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        if (row + static_cast<std::size_t>(width) > window.size()) {
            return;
        }
        const auto line = window.subspan(row, static_cast<std::size_t>(width));
        if (y < picture.y || y >= picture.y + picture.height) {
            std::fill(line.begin(), line.end(), colour);
            continue;
        }
        std::fill(line.begin(), line.begin() + picture.x, colour);
        std::fill(line.begin() + picture.x + picture.width, line.end(), colour);
    }
}

void fillArea(const PictureRect& area, std::uint32_t colour, std::span<std::uint32_t> window,
              int pitch) {
    const int left = std::clamp(area.x, 0, pitch);
    const int right = std::clamp(area.x + area.width, left, pitch);
    for (int y = std::max(area.y, 0); y < area.y + area.height; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        if (row + static_cast<std::size_t>(right) > window.size()) {
            return;
        }
        std::fill(
            window.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(left)),
            window.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(right)),
            colour);
    }
}

} // namespace zq
