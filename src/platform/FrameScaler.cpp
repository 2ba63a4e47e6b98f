#include "platform/FrameScaler.h"

#include <algorithm>
#include <cstddef>

namespace zq {
namespace {

// A word's four bytes in 16-bit lanes (bytes 0, 2, 1, 3 from the bottom),
// room for a sum of them weighted by up to wholeWeight.
constexpr std::uint64_t spread(std::uint32_t word) {
    return std::uint64_t{word & 0x00FF00FFu} | (std::uint64_t{(word >> 8) & 0x00FF00FFu} << 32);
}

// The word back from lanes that hold wholeWeight times its bytes, rounded.
constexpr std::uint32_t packWeighted(std::uint64_t lanes) {
    const std::uint64_t v = ((lanes + 0x0080008000800080u) >> 8) & 0x00FF00FF00FF00FFu;
    return static_cast<std::uint32_t>(v & 0x00FF00FFu) |
           (static_cast<std::uint32_t>((v >> 32) & 0x00FF00FFu) << 8);
}

// Two 16-bit lanes of a spread word each widened to 32 bits, for a second
// weighting: bytes 0 and 1, or (shifted) bytes 2 and 3.
constexpr std::uint64_t widenMask = 0x0000FFFF0000FFFFu;

// The two bytes of 32-bit lanes that hold wholeWeight squared times them, rounded.
constexpr std::uint64_t narrow(std::uint64_t lanes) {
    return ((lanes + 0x0000800000008000u) >> 16) & 0x000000FF000000FFu;
}

constexpr std::uint32_t packTwiceWeighted(std::uint64_t low, std::uint64_t high) {
    const std::uint64_t l = narrow(low);
    const std::uint64_t h = narrow(high);
    return static_cast<std::uint32_t>(l & 0xFFu) | (static_cast<std::uint32_t>(l >> 32) << 8) |
           (static_cast<std::uint32_t>(h & 0xFFu) << 16) |
           (static_cast<std::uint32_t>(h >> 32) << 24);
}

constexpr std::size_t framePixels =
    static_cast<std::size_t>(displayPixelWidth) * static_cast<std::size_t>(displayPixelHeight);

} // namespace

std::vector<int> nearestSources(int sourceSize, int targetSize) {
    std::vector<int> sources(static_cast<std::size_t>(std::max(targetSize, 0)));
    if (sourceSize <= 0 || targetSize <= 0) {
        return sources;
    }
    const auto step = static_cast<std::uint32_t>((static_cast<std::uint64_t>(sourceSize) << 16) /
                                                 static_cast<std::uint64_t>(targetSize));
    std::uint32_t position = step / 2;
    for (int& source : sources) {
        source = std::min(static_cast<int>(position >> 16), sourceSize - 1);
        position += step;
    }
    return sources;
}

std::pair<int, int> FrameScaler::Axis::reaching(int from, int to) const {
    if (from >= to) {
        return {0, 0};
    }
    // Both the first and the last source of a scaled pixel grow with it: the
    // first scaled pixel at which a condition holds is found by halves.
    const auto firstWhere = [&](auto holds) {
        int low = 0;
        int high = size();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (holds(middle)) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    };
    const int begin = firstWhere([&](int d) { return last(d) >= from; });
    const int end = firstWhere([&](int d) { return first[static_cast<std::size_t>(d)] >= to; });
    return {begin, end};
}

FrameScaler::Axis FrameScaler::sharpAxis(int sourceSize, int targetSize) {
    Axis axis;
    if (sourceSize <= 0 || targetSize <= 0) {
        return axis;
    }
    const long long s = sourceSize;
    const long long t = targetSize;
    for (long long d = 0; d < t; ++d) {
        // In units of 1/t of a source pixel, the scaled pixel covers
        // [d * s, (d + 1) * s): s units, of which each source pixel i, at
        // [i * t, (i + 1) * t), has its overlap.
        const long long low = d * s;
        const long long high = low + s;
        const long long firstSource = low / t;
        const long long lastSource = (high - 1) / t;
        // Each weight is the rounded running total less the one before, so
        // that they add up to exactly wholeWeight: a plain area keeps its
        // colour exactly.
        long long covered = 0;
        long long roundedBefore = 0;
        for (long long i = firstSource; i <= lastSource; ++i) {
            covered += std::min(high, (i + 1) * t) - std::max(low, i * t);
            const long long rounded = (covered * wholeWeight + s / 2) / s;
            axis.weights.push_back(static_cast<std::uint16_t>(rounded - roundedBefore));
            roundedBefore = rounded;
        }
        axis.first.push_back(static_cast<int>(firstSource));
        axis.offsets.push_back(static_cast<int>(axis.weights.size()));
    }
    return axis;
}

FrameScaler::Axis FrameScaler::nearestAxis(int sourceSize, int targetSize) {
    Axis axis;
    axis.first = nearestSources(sourceSize, targetSize);
    for (std::size_t d = 0; d < axis.first.size(); ++d) {
        axis.weights.push_back(wholeWeight);
        axis.offsets.push_back(static_cast<int>(d) + 1);
    }
    return axis;
}

FrameScaler::FrameScaler(int width, int height, Scaling scaling)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), scaling_(scaling),
      across_(scaling == Scaling::Sharp ? sharpAxis(displayPixelWidth, width_)
                                        : nearestAxis(displayPixelWidth, width_)),
      down_(scaling == Scaling::Sharp ? sharpAxis(displayPixelHeight, height_)
                                      : nearestAxis(displayPixelHeight, height_)) {}

ScaledArea FrameScaler::scaledArea(const FrameArea& area) const {
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, displayPixelWidth);
    const int bottom = std::min(area.y + area.height, displayPixelHeight);
    const auto [x0, x1] = across_.reaching(left, right);
    const auto [y0, y1] = down_.reaching(top, bottom);
    if (x0 >= x1 || y0 >= y1) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void FrameScaler::draw(std::span<const std::uint32_t> frame, const ScaledArea& area,
                       std::span<std::uint32_t> out, int pitch) const {
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, width_);
    const int bottom = std::min(area.y + area.height, height_);
    if (left >= right || top >= bottom || frame.size() < framePixels || pitch < right) {
        return;
    }
    const auto end = static_cast<std::size_t>(bottom - 1) * static_cast<std::size_t>(pitch) +
                     static_cast<std::size_t>(right);
    if (end > out.size()) {
        return;
    }
    const ScaledArea clipped{left, top, right - left, bottom - top};
    if (scaling_ == Scaling::Nearest) {
        drawNearest(frame, clipped, out, pitch);
    } else {
        drawSharp(frame, clipped, out, pitch);
    }
}

void FrameScaler::drawNearest(std::span<const std::uint32_t> frame, const ScaledArea& area,
                              std::span<std::uint32_t> out, int pitch) const {
    const auto width = static_cast<std::size_t>(area.width);
    const auto rowStart = [&](int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) +
               static_cast<std::size_t>(area.x);
    };
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::uint32_t* row = out.data() + rowStart(y);
        const int sourceRow = down_.first[static_cast<std::size_t>(y)];
        // Most rows repeat the one above: the picture is 2.4 times as tall on
        // 480 rows.
        if (y > area.y && down_.first[static_cast<std::size_t>(y - 1)] == sourceRow) {
            std::copy_n(out.data() + rowStart(y - 1), width, row);
            continue;
        }
        const std::uint32_t* source =
            frame.data() + static_cast<std::ptrdiff_t>(sourceRow) * displayPixelWidth;
        for (int x = area.x; x < area.x + area.width; ++x) {
            *row++ = source[across_.first[static_cast<std::size_t>(x)]];
        }
    }
}

// Across first, into the source rows the area takes, each byte weighted but
// not yet rounded; then down, so that each byte is rounded once.
void FrameScaler::drawSharp(std::span<const std::uint32_t> frame, const ScaledArea& area,
                            std::span<std::uint32_t> out, int pitch) const {
    const auto width = static_cast<std::size_t>(area.width);
    const int firstRow = down_.first[static_cast<std::size_t>(area.y)];
    const int endRow = down_.last(area.y + area.height - 1) + 1;
    // Kept from draw to draw: a whole picture's rows take megabytes, which
    // fresh from the system would cost as much as the scaling.
    std::vector<std::uint64_t>& across = acrossRows_;
    across.resize(std::max(across.size(), static_cast<std::size_t>(endRow - firstRow) * width));
    for (int r = firstRow; r < endRow; ++r) {
        const std::uint32_t* source =
            frame.data() + static_cast<std::ptrdiff_t>(r) * displayPixelWidth;
        std::uint64_t* lanes = across.data() + static_cast<std::size_t>(r - firstRow) * width;
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::uint32_t* from = source + across_.first[static_cast<std::size_t>(x)];
            const std::uint16_t* weights = across_.weightsOf(x);
            const int taps = across_.taps(x);
            // On or above the frame's size a pixel has one source or two.
            if (taps == 1) {
                *lanes++ = spread(from[0]) * wholeWeight;
                continue;
            }
            if (taps == 2) {
                *lanes++ = spread(from[0]) * weights[0] + spread(from[1]) * weights[1];
                continue;
            }
            std::uint64_t sum = 0;
            for (int k = 0; k < taps; ++k) {
                sum += spread(from[k]) * weights[k];
            }
            *lanes++ = sum;
        }
    }
    // Sums for the rows of more than two sources, below the frame's size.
    std::vector<std::uint64_t> low;
    std::vector<std::uint64_t> high;
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::uint32_t* row =
            out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) + area.x;
        const int taps = down_.taps(y);
        const int sourceRow = down_.first[static_cast<std::size_t>(y)];
        const std::uint64_t* lanes =
            across.data() + static_cast<std::size_t>(sourceRow - firstRow) * width;
        if (taps == 1) {
            // A row wholly within one source row: that row, as scaled across.
            const bool sameAsAbove = y > area.y && down_.taps(y - 1) == 1 &&
                                     down_.first[static_cast<std::size_t>(y - 1)] == sourceRow;
            if (sameAsAbove) {
                std::copy_n(row - pitch, width, row);
                continue;
            }
            std::transform(lanes, lanes + width, row, packWeighted);
            continue;
        }
        const std::uint16_t* weights = down_.weightsOf(y);
        if (taps == 2) {
            const std::uint64_t upper = weights[0];
            const std::uint64_t lower = weights[1];
            const std::uint64_t* below = lanes + width;
            for (std::size_t x = 0; x < width; ++x) {
                row[x] = packTwiceWeighted((lanes[x] & widenMask) * upper +
                                               (below[x] & widenMask) * lower,
                                           ((lanes[x] >> 16) & widenMask) * upper +
                                               ((below[x] >> 16) & widenMask) * lower);
            }
            continue;
        }
        low.assign(width, 0);
        high.assign(width, 0);
        for (int k = 0; k < taps; ++k) {
            const std::uint64_t weight = weights[k];
            for (std::size_t x = 0; x < width; ++x) {
                low[x] += (lanes[x] & widenMask) * weight;
                high[x] += ((lanes[x] >> 16) & widenMask) * weight;
            }
            lanes += width;
        }
        for (std::size_t x = 0; x < width; ++x) {
            row[x] = packTwiceWeighted(low[x], high[x]);
        }
    }
}

} // namespace zq
