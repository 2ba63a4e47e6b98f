#include "platform/sdl/PictureScaler.h"

#include <algorithm>

namespace zq {
namespace {

// The first and one past the last index whose source lies in [first, end).
std::pair<int, int> showing(const std::vector<int>& sources, int first, int end) {
    const auto begin = std::lower_bound(sources.begin(), sources.end(), first);
    const auto stop = std::lower_bound(begin, sources.end(), end);
    return {static_cast<int>(begin - sources.begin()), static_cast<int>(stop - sources.begin())};
}

} // namespace

PictureScaler::PictureScaler(const PictureRect& target)
    : target_(target), columns_(nearestSources(displayPixelWidth, target.width)),
      rows_(nearestSources(displayPixelHeight, target.height)) {}

PictureRect PictureScaler::windowArea(const FrameArea& area) const {
    const auto [left, right] = showing(columns_, area.x, area.x + area.width);
    const auto [top, bottom] = showing(rows_, area.y, area.y + area.height);
    if (left >= right || top >= bottom) {
        return {};
    }
    return {target_.x + left, target_.y + top, right - left, bottom - top};
}

void PictureScaler::draw(std::span<const std::uint32_t> frame, const PictureRect& windowArea,
                         std::span<std::uint32_t> window, int pitch) const {
    const int left = std::max(windowArea.x, target_.x) - target_.x;
    const int top = std::max(windowArea.y, target_.y) - target_.y;
    const int right =
        std::min(windowArea.x + windowArea.width, target_.x + target_.width) - target_.x;
    const int bottom =
        std::min(windowArea.y + windowArea.height, target_.y + target_.height) - target_.y;
    if (frame.size() < static_cast<std::size_t>(displayPixelWidth * displayPixelHeight)) {
        return;
    }
    const auto width = static_cast<std::size_t>(std::max(right - left, 0));
    const auto rowStart = [&](int y) {
        return static_cast<std::size_t>(target_.y + y) * static_cast<std::size_t>(pitch) +
               static_cast<std::size_t>(target_.x + left);
    };
    if (width == 0 || top >= bottom || rowStart(bottom - 1) + width > window.size()) {
        return;
    }
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* out = window.data() + rowStart(y);
        const int sourceRow = rows_[static_cast<std::size_t>(y)];
        // Most rows of the window repeat the one above: the picture is 2.4 times
        // as tall on a window of 480 rows.
        if (y > top && rows_[static_cast<std::size_t>(y - 1)] == sourceRow) {
            std::copy_n(window.data() + rowStart(y - 1), width, out);
            continue;
        }
        const std::uint32_t* source =
            frame.data() + static_cast<std::ptrdiff_t>(sourceRow) * displayPixelWidth;
        for (int x = left; x < right; ++x) {
            *out++ = source[columns_[static_cast<std::size_t>(x)]];
        }
    }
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
