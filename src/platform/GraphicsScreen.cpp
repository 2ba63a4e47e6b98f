#include "platform/GraphicsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace zq {
namespace {

struct Pixel {
    int x = 0;
    int y = 0;
};

// Coordinates further out than this are pulled in to it: far enough to stay off
// the screen, near enough that line arithmetic cannot overflow.
constexpr int farAway = 1'000'000;

int clampCoord(int v) {
    return std::clamp(v, -farAway, farAway);
}

// Nearest whole pixel, halves upward. NaN lands far off the screen.
int toCoord(float v) {
    if (std::isnan(v)) {
        return -farAway;
    }
    const auto limit = static_cast<float>(farAway);
    return static_cast<int>(std::clamp(std::floor(v + 0.5f), -limit, limit));
}

Pixel toPixel(Point p) {
    return {toCoord(p.x), toCoord(p.y)};
}

std::size_t indexOf(int x, int y) {
    return static_cast<std::size_t>(y * GraphicsScreen::maxWidth + x);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Calls visit(x, y, i) for the pixels i = 0..n of the segment from a to b, n
// being the longer of |dx| and |dy|: the major coordinate moves one pixel a
// step and the minor one is the exact position rounded to nearest, halves
// towards +infinity (so a segment sets the same pixels whichever end it starts
// from). Only the steps whose major coordinate lies on the screen are visited:
// a far-away end costs nothing and does not change which pixels are set.
template <class Visit> void forEachSegmentPixel(Pixel a, Pixel b, int width, Visit visit) {
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) {
        visit(a.x, a.y, std::int64_t{0});
        return;
    }
    const std::int64_t majorStart = xMajor ? a.x : a.y;
    const std::int64_t minorStart = xMajor ? a.y : a.x;
    const std::int64_t step = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t limit = xMajor ? width : GraphicsScreen::height;

    // Steps i for which 0 <= majorStart + i*step < limit.
    const std::int64_t first =
        std::max<std::int64_t>(0, step > 0 ? -majorStart : majorStart - (limit - 1));
    const std::int64_t last = std::min(n, step > 0 ? limit - 1 - majorStart : majorStart);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = majorStart + i * step;
        const std::int64_t minor = minorStart + floorDiv(2 * i * minorDelta + n, 2 * n);
        const auto x = static_cast<int>(xMajor ? major : minor);
        const auto y = static_cast<int>(xMajor ? minor : major);
        visit(x, y, i);
    }
}

// The pixels a flood fill from the seed paints, as a map over the screen: those
// joined to it left, right, up or down (never diagonally, so a slanted outline
// holds) through pixels not of the border colour.
//
// Scanline fill with an explicit stack: each popped seed is widened to its whole
// run on its row and only one seed per run of open pixels above and below is
// pushed, so the stack stays small and a fill of the whole screen cannot exhaust
// it the way a recursive fill would. Apart from the border, what stops the fill
// is the map of pixels already taken, not their colour, so it also spreads over
// pixels that already have the fill colour, the seed included.
// One row's stretch of a fill region, from left to right inclusive.
struct Run {
    int y;
    int left;
    int right;
};

std::vector<Run> fillRegion(const GraphicsScreen& screen, Pixel seed, int borderColour) {
    const int width = screen.width();
    std::vector<bool> taken(static_cast<std::size_t>(GraphicsScreen::maxWidth) *
                            GraphicsScreen::height);
    const auto open = [&](int x, int y) {
        return x >= 0 && x < width && y >= 0 && y < GraphicsScreen::height &&
               !taken[indexOf(x, y)] && screen.pixel(x, y) != borderColour;
    };

    std::vector<Run> runs;
    std::vector<Pixel> stack{seed};
    while (!stack.empty()) {
        const Pixel p = stack.back();
        stack.pop_back();
        if (!open(p.x, p.y)) {
            continue;
        }
        int left = p.x;
        while (open(left - 1, p.y)) {
            --left;
        }
        int right = p.x;
        while (open(right + 1, p.y)) {
            ++right;
        }
        for (int x = left; x <= right; ++x) {
            taken[indexOf(x, p.y)] = true;
        }
        runs.push_back({p.y, left, right});
        for (const int y : {p.y - 1, p.y + 1}) {
            for (int x = left; x <= right; ++x) {
                if (open(x, y) && (x == left || !open(x - 1, y))) {
                    stack.push_back({x, y});
                }
            }
        }
    }
    return runs;
}

void writeWord(std::span<std::uint8_t> buffer, std::size_t at, int value) {
    buffer[at] = static_cast<std::uint8_t>(value & 0xFF);
    buffer[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int readWord(std::span<const std::uint8_t> buffer, std::size_t at) {
    return buffer[at] | (buffer[at + 1] << 8);
}

constexpr std::size_t imageHeaderSize = 4;

} // namespace

void GraphicsScreen::reset(int mode) {
    if (mode != 1 && mode != 2) {
        throw std::invalid_argument("graphics mode must be 1 or 2");
    }
    mode_ = mode;
    clear();
}

void GraphicsScreen::clear() {
    pixels_.fill(0);
    setLast(width() / 2, height / 2);
    ++generation_;
}

void GraphicsScreen::plot(int x, int y, int colour) {
    if (x >= 0 && x < width() && y >= 0 && y < height) {
        pixels_[indexOf(x, y)] = static_cast<std::uint8_t>(colour & (mode_ == 2 ? 1 : 3));
    }
}

void GraphicsScreen::setLast(int x, int y) {
    lastX_ = x;
    lastY_ = y;
}

void GraphicsScreen::setRawPixel(int x, int y, int colour) {
    plot(x, y, colour);
    ++generation_;
}

void GraphicsScreen::setPixel(Point p, int colour) {
    const Pixel at = toPixel(p);
    plot(at.x, at.y, colour);
    setLast(at.x, at.y);
    ++generation_;
}

void GraphicsScreen::drawLine(std::optional<Point> start, std::variant<Point, Offset> end,
                              int colour, LineKind kind, std::uint16_t mask) {
    const Pixel from = start ? toPixel(*start) : Pixel{lastX_, lastY_};
    Pixel to;
    if (const auto* point = std::get_if<Point>(&end)) {
        to = toPixel(*point);
    } else {
        const Offset offset = std::get<Offset>(end);
        to = {clampCoord(from.x + toCoord(offset.dx)), clampCoord(from.y + toCoord(offset.dy))};
    }

    // Each segment starts its dot mask afresh at its own start point.
    const auto segment = [&](Pixel a, Pixel b) {
        forEachSegmentPixel(a, b, width(), [&](int x, int y, std::int64_t i) {
            if ((mask >> (15 - i % 16)) & 1) {
                plot(x, y, colour);
            }
        });
    };

    switch (kind) {
    case LineKind::Segment:
        segment(from, to);
        break;
    case LineKind::Box: // once round from the first corner
        segment(from, {to.x, from.y});
        segment({to.x, from.y}, to);
        segment(to, {from.x, to.y});
        segment({from.x, to.y}, from);
        break;
    case LineKind::FilledBox: {
        const int left = std::max(0, std::min(from.x, to.x));
        const int right = std::min(width() - 1, std::max(from.x, to.x));
        const int top = std::max(0, std::min(from.y, to.y));
        const int bottom = std::min(height - 1, std::max(from.y, to.y));
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                plot(x, y, colour);
            }
        }
        break;
    }
    }
    setLast(to.x, to.y);
    ++generation_;
}

void GraphicsScreen::floodFill(Point seed, int fillColour, int borderColour) {
    const int border = borderColour & (mode_ == 2 ? 1 : 3);
    // The region is found first and painted afterwards, so that a fill colour
    // equal to the border cannot cut the search short.
    for (const Run& run : fillRegion(*this, toPixel(seed), border)) {
        for (int x = run.left; x <= run.right; ++x) {
            plot(x, run.y, fillColour);
        }
    }
    ++generation_;
}

void GraphicsScreen::floodFillTile(Point seed, std::span<const std::uint8_t> tile,
                                   int borderColour) {
    ++generation_;
    if (tile.empty()) {
        return;
    }
    const int border = borderColour & (mode_ == 2 ? 1 : 3);
    const int bpp = bitsPerPixel();
    const int pixelsPerByte = 8 / bpp;
    for (const Run& run : fillRegion(*this, toPixel(seed), border)) {
        const int row = tile[static_cast<std::size_t>(run.y) % tile.size()];
        for (int x = run.left; x <= run.right; ++x) {
            plot(x, run.y, row >> (8 - bpp - (x % pixelsPerByte) * bpp));
        }
    }
}

int GraphicsScreen::pointColour(Point p) const {
    const Pixel at = toPixel(p);
    if (at.x < 0 || at.x >= width() || at.y < 0 || at.y >= height) {
        return -1;
    }
    return pixel(at.x, at.y);
}

std::size_t GraphicsScreen::imageSize(int w, int h) const {
    const auto bits =
        static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(bitsPerPixel());
    return imageHeaderSize + static_cast<std::size_t>(std::max(h, 0)) * ((bits + 7) / 8);
}

void GraphicsScreen::getImage(Point corner1, Point corner2, std::span<std::uint8_t> buffer) const {
    const Pixel a = toPixel(corner1);
    const Pixel b = toPixel(corner2);
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    if (left < 0 || top < 0 || right >= width() || bottom >= height) {
        throw std::out_of_range("image rectangle not wholly on the screen");
    }
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    const std::size_t size = imageSize(w, h);
    if (buffer.size() < size) {
        throw std::length_error("image buffer too small");
    }

    const int bpp = bitsPerPixel();
    const std::size_t rowBytes = static_cast<std::size_t>(w * bpp + 7) / 8;
    writeWord(buffer, 0, w * bpp);
    writeWord(buffer, 2, h);
    std::fill(buffer.begin() + imageHeaderSize, buffer.begin() + static_cast<std::ptrdiff_t>(size),
              std::uint8_t{0});
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const int bit = c * bpp;
            auto& byte = buffer[imageHeaderSize + static_cast<std::size_t>(r) * rowBytes +
                                static_cast<std::size_t>(bit / 8)];
            byte =
                static_cast<std::uint8_t>(byte | pixel(left + c, top + r) << (8 - bpp - bit % 8));
        }
    }
}

void GraphicsScreen::putImage(Point topLeft, std::span<const std::uint8_t> buffer) {
    if (buffer.size() < imageHeaderSize) {
        throw std::length_error("image buffer shorter than its header");
    }
    const int bits = readWord(buffer, 0);
    const int h = readWord(buffer, 2);
    const std::size_t rowBytes = static_cast<std::size_t>(bits + 7) / 8;
    if (buffer.size() < imageHeaderSize + static_cast<std::size_t>(h) * rowBytes) {
        throw std::length_error("image buffer shorter than its header says");
    }

    const int bpp = bitsPerPixel();
    const int pixelMask = (1 << bpp) - 1;
    const int w = bits / bpp;
    const Pixel at = toPixel(topLeft);
    const int firstRow = std::max(0, -at.y);
    const int endRow = std::min(h, height - at.y);
    const int firstColumn = std::max(0, -at.x);
    const int endColumn = std::min(w, width() - at.x);
    for (int r = firstRow; r < endRow; ++r) {
        for (int c = firstColumn; c < endColumn; ++c) {
            const int bit = c * bpp;
            const int byte = buffer[imageHeaderSize + static_cast<std::size_t>(r) * rowBytes +
                                    static_cast<std::size_t>(bit / 8)];
            const int value = (byte >> (8 - bpp - bit % 8)) & pixelMask;
            auto& target = pixels_[indexOf(at.x + c, at.y + r)];
            target = static_cast<std::uint8_t>(target ^ value);
        }
    }
    ++generation_;
}

} // namespace zq
