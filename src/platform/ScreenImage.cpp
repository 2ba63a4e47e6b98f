#include "platform/ScreenImage.h"

#include "platform/Palette.h"

#include <algorithm>
#include <array>

namespace zq {
namespace {

constexpr int cellSize = 8;

void takeCursorAndBorder(const Display& display, ScreenImage& image) {
    image.cursor = cursorMark(display);
    image.borderRgb = borderRgb(display);
}

void takeSource(const Display& display, ScreenImage::Source& source) {
    source.mode = display.mode;
    if (display.mode == DisplayMode::Text) {
        for (int row = 1; row <= TextScreen::rows; ++row) {
            for (int column = 1; column <= TextScreen::columns; ++column) {
                source
                    .text[static_cast<std::size_t>((row - 1) * TextScreen::columns + column - 1)] =
                    display.text.cell(row, column);
            }
        }
        return;
    }
    const int width = display.graphics.width();
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        for (int x = 0; x < width; ++x) {
            source.graphics[static_cast<std::size_t>(y * GraphicsScreen::maxWidth + x)] =
                static_cast<std::uint8_t>(display.graphics.pixel(x, y));
        }
    }
}

// The smallest area holding both.
FrameArea unite(const std::optional<FrameArea>& a, const FrameArea& b) {
    if (!a) {
        return b;
    }
    const int left = std::min(a->x, b.x);
    const int top = std::min(a->y, b.y);
    const int right = std::max(a->x + a->width, b.x + b.width);
    const int bottom = std::max(a->y + a->height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

// Text cells that changed; the whole picture is drawn again, as the text
// screen changes seldom and the window then shows only the changed cells.
std::optional<FrameArea> changedText(const Display& display, ScreenImage& image) {
    std::optional<FrameArea> changed;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            TextCell& kept =
                image.source
                    .text[static_cast<std::size_t>((row - 1) * TextScreen::columns + column - 1)];
            const TextCell& now = display.text.cell(row, column);
            if (kept != now) {
                kept = now;
                changed = unite(changed, FrameArea{(column - 1) * cellSize, (row - 1) * cellSize,
                                                   cellSize, cellSize});
            }
        }
    }
    if (changed) {
        renderDisplay(display, image.picture);
    }
    return changed;
}

// Changes closer than this (in frame columns) are drawn as one area: a few
// unchanged pixels cost less than another area.
constexpr int areaGap = 32;

// Adds a changed run of one row to the areas: to an area it touches, the row
// above included, or as an area of its own.
void addRun(std::vector<FrameArea>& areas, int y, int left, int right) {
    for (FrameArea& a : areas) {
        const bool touches =
            a.y + a.height >= y && left <= a.x + a.width + areaGap && right >= a.x - areaGap;
        if (touches) {
            a = unite(a, FrameArea{left, y, right - left, 1});
            return;
        }
    }
    areas.push_back(FrameArea{left, y, right - left, 1});
}

// Areas that grew into each other are drawn as one.
void mergeOverlapping(std::vector<FrameArea>& areas) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size() && !merged; ++j) {
                const FrameArea& a = areas[i];
                const FrameArea& b = areas[j];
                if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                    b.y < a.y + a.height) {
                    areas[i] = unite(a, b);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
}

// Whether Length pixels of a row of the graphics screen, from x0 on, differ
// from the bytes kept of them. A length known when compiling lets the compiler
// compare them a vector at a time: all 200 rows are compared at every step of
// the sweep.
template <int Length>
bool rowDiffers(const GraphicsScreen& g, int y, const std::uint8_t* kept, int x0 = 0) {
    std::uint8_t difference = 0;
    for (int x = x0; x < x0 + Length; ++x) {
        difference |= static_cast<std::uint8_t>(static_cast<std::uint8_t>(g.pixel(x, y)) ^ kept[x]);
    }
    return difference != 0;
}

// The pixels a row is looked at in once it is known to have changed.
constexpr int chunk = 16;

// Graphics pixels that changed, redrawn in the colours renderDisplay gives
// them; the changes are gathered into a few areas (the arrow and the readout
// of a step of the sweep are two).
std::vector<FrameArea> changedGraphics(const Display& display, ScreenImage& image) {
    const GraphicsScreen& g = display.graphics;
    const int width = g.width();
    const int across = displayPixelWidth / width; // mode 1 pixels are shown twice across
    const int gap = areaGap / across;
    std::vector<FrameArea> areas;
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        std::uint8_t* kept = image.source.graphics.data() + y * GraphicsScreen::maxWidth;
        const bool differs = width == GraphicsScreen::maxWidth
                                 ? rowDiffers<GraphicsScreen::maxWidth>(g, y, kept)
                                 : rowDiffers<GraphicsScreen::maxWidth / 2>(g, y, kept);
        if (!differs) {
            continue;
        }
        std::uint32_t* out = image.picture.data() + y * displayPixelWidth;
        int runStart = -1;
        int runEnd = -1; // one past the last changed pixel of the run
        for (int x0 = 0; x0 < width; x0 += chunk) {
            if (!rowDiffers<chunk>(g, y, kept, x0)) {
                if (runStart >= 0 && x0 + chunk - runEnd >= gap) {
                    addRun(areas, y, runStart * across, runEnd * across);
                    runStart = -1;
                }
                continue;
            }
            for (int x = x0; x < x0 + chunk; ++x) {
                const auto colour = static_cast<std::uint8_t>(g.pixel(x, y));
                if (kept[x] == colour) {
                    continue;
                }
                kept[x] = colour;
                const std::uint32_t rgb = display.mode == DisplayMode::Graphics1
                                              ? mode1ColourRgb[colour & 3u]
                                              : mode2ColourRgb[colour & 1u];
                for (int i = 0; i < across; ++i) {
                    out[x * across + i] = rgb;
                }
                if (runStart >= 0 && x - runEnd >= gap) {
                    addRun(areas, y, runStart * across, runEnd * across);
                    runStart = -1;
                }
                if (runStart < 0) {
                    runStart = x;
                }
                runEnd = x + 1;
            }
        }
        if (runStart >= 0) {
            addRun(areas, y, runStart * across, runEnd * across);
        }
    }
    mergeOverlapping(areas);
    return areas;
}

} // namespace

void captureDisplay(const Display& display, ScreenImage& image) {
    renderDisplay(display, image.picture);
    takeSource(display, image.source);
    takeCursorAndBorder(display, image);
}

std::vector<FrameArea> captureChanges(const Display& display, ScreenImage& image) {
    if (image.source.mode != display.mode) {
        captureDisplay(display, image);
        return {wholeFrame};
    }
    std::vector<FrameArea> changed;
    if (display.mode == DisplayMode::Text) {
        if (const std::optional<FrameArea> cells = changedText(display, image)) {
            changed.push_back(*cells);
        }
    } else {
        changed = changedGraphics(display, image);
    }
    takeCursorAndBorder(display, image);
    return changed;
}

} // namespace zq
