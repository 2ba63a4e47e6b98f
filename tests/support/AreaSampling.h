#pragma once
// What the sharp picture ought to be, worked out plainly in floating point:
// each scaled pixel the average of the frame over the area it covers, and how
// strong a line shows in it. The tests of the scaler, the window and the
// figures compare with these.

#include "platform/Display.h"
#include "platform/FrameScaler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zq::test {

// The source pixels one scaled pixel d of an axis covers, with the share of
// it each covers.
struct Coverage {
    int first = 0;
    std::vector<double> shares;
};

inline Coverage coverage(int sourceSize, int targetSize, int d) {
    const double scale = static_cast<double>(sourceSize) / targetSize;
    const double low = d * scale;
    const double high = (d + 1) * scale;
    Coverage c{static_cast<int>(std::floor(low)), {}};
    for (int i = c.first; i < sourceSize && i < high; ++i) {
        const double share =
            (std::min(high, i + 1.0) - std::max(low, static_cast<double>(i))) / scale;
        // A sliver of rounding is no source.
        if (share > 1e-9) {
            c.shares.push_back(share);
        } else if (c.shares.empty()) {
            ++c.first;
        }
    }
    return c;
}

// The coverage of every scaled pixel of an axis.
inline std::vector<Coverage> coverages(int sourceSize, int targetSize) {
    std::vector<Coverage> all;
    for (int d = 0; d < targetSize; ++d) {
        all.push_back(coverage(sourceSize, targetSize, d));
    }
    return all;
}

// The average of each byte of the 640x200 frame's words over the scaled pixel
// that covers these source pixels across and down.
inline std::array<double, 4> areaAverage(std::span<const std::uint32_t> frame,
                                         const Coverage& across, const Coverage& down) {
    std::array<double, 4> sum{};
    for (std::size_t j = 0; j < down.shares.size(); ++j) {
        for (std::size_t i = 0; i < across.shares.size(); ++i) {
            const std::uint32_t word = frame[static_cast<std::size_t>(
                (down.first + static_cast<int>(j)) * displayPixelWidth + across.first +
                static_cast<int>(i))];
            for (int b = 0; b < 4; ++b) {
                sum[static_cast<std::size_t>(b)] += down.shares[j] * across.shares[i] *
                                                    static_cast<double>((word >> (8 * b)) & 0xFFu);
            }
        }
    }
    return sum;
}

// The largest difference of any byte of a word from the plain average.
inline double byteError(std::uint32_t word, const std::array<double, 4>& average) {
    double worst = 0;
    for (int b = 0; b < 4; ++b) {
        const double v = static_cast<double>((word >> (8 * b)) & 0xFFu);
        worst = std::max(worst, std::abs(v - average[static_cast<std::size_t>(b)]));
    }
    return worst;
}

// How far a colour (0xRRGGBB) lies from the background towards the line's
// colour: 0 at the background, 1 at the line's colour, along the line
// between them in the colour values.
inline double towards(std::uint32_t colour, std::uint32_t background, std::uint32_t line) {
    double along = 0;
    double length = 0;
    for (const int shift : {0, 8, 16}) {
        const auto value = [&](std::uint32_t c) {
            return static_cast<double>((c >> shift) & 0xFFu);
        };
        along += (value(colour) - value(background)) * (value(line) - value(background));
        length += (value(line) - value(background)) * (value(line) - value(background));
    }
    return along / length;
}

// How far a colour lies off that line, in colour values.
inline double offTheLine(std::uint32_t colour, std::uint32_t background, std::uint32_t line) {
    const double t = towards(colour, background, line);
    double worst = 0;
    for (const int shift : {0, 8, 16}) {
        const auto value = [&](std::uint32_t c) {
            return static_cast<double>((c >> shift) & 0xFFu);
        };
        const double expected = value(background) + t * (value(line) - value(background));
        worst = std::max(worst, std::abs(value(colour) - expected));
    }
    return worst;
}

// The strength of a one-pixel line on every source row (across), or on every
// source column (down), of a picture: for each, the sum of towards() over the
// scaled pixels of one scaled column (or row) through it.
struct LineTotals {
    std::vector<double> rows;
    std::vector<double> columns;
    // The strongest line over the weakest, of the rows, of the columns, and
    // the larger of the two. (A row's line is 2.4 times a column's on a 4:3
    // screen, as the old monitor showed it.)
    static double spreadOf(const std::vector<double>& totals) {
        const auto [low, high] = std::minmax_element(totals.begin(), totals.end());
        return *high / *low;
    }
    double rowSpread() const { return spreadOf(rows); }
    double columnSpread() const { return spreadOf(columns); }
    double spread() const { return std::max(rowSpread(), columnSpread()); }
};

// Draws a one-pixel line of the colour on the background on each source row
// in turn, then on each source column, and sums its strength down one scaled
// column (across one scaled row) through the middle of the picture. Each
// scaled pixel there that is not the background is also handed to the check
// with the source row or column of the line.
inline LineTotals measureLines(
    const FrameScaler& scaler, std::uint32_t background, std::uint32_t line,
    const std::function<void(std::uint32_t colour, bool onRow, int source, int at)>& check = {}) {
    constexpr std::uint32_t opaque = 0xFF000000u;
    const int width = scaler.width();
    const int height = scaler.height();
    std::vector<std::uint32_t> frame(
        static_cast<std::size_t>(displayPixelWidth * displayPixelHeight), background | opaque);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height));
    const auto pixel = [&](int x, int y) {
        return out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] &
               0xFFFFFFu;
    };
    LineTotals totals;
    const int middleColumn = width / 2;
    for (int r = 0; r < displayPixelHeight; ++r) {
        const auto row = frame.begin() + r * displayPixelWidth;
        std::fill(row, row + displayPixelWidth, line | opaque);
        scaler.draw(frame, ScaledArea{middleColumn, 0, 1, height}, out, width);
        std::fill(row, row + displayPixelWidth, background | opaque);
        double total = 0;
        for (int y = 0; y < height; ++y) {
            const std::uint32_t colour = pixel(middleColumn, y);
            if (colour == background) {
                continue;
            }
            total += towards(colour, background, line);
            if (check) {
                check(colour, true, r, y);
            }
        }
        totals.rows.push_back(total);
    }
    const int middleRow = height / 2;
    for (int c = 0; c < displayPixelWidth; ++c) {
        for (int y = 0; y < displayPixelHeight; ++y) {
            frame[static_cast<std::size_t>(y * displayPixelWidth + c)] = line | opaque;
        }
        scaler.draw(frame, ScaledArea{0, middleRow, width, 1}, out, width);
        for (int y = 0; y < displayPixelHeight; ++y) {
            frame[static_cast<std::size_t>(y * displayPixelWidth + c)] = background | opaque;
        }
        double total = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = pixel(x, middleRow);
            if (colour == background) {
                continue;
            }
            total += towards(colour, background, line);
            if (check) {
                check(colour, false, c, x);
            }
        }
        totals.columns.push_back(total);
    }
    return totals;
}

} // namespace zq::test
