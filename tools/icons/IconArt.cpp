#include "icons/IconArt.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace zq::icons {

namespace {

constexpr std::uint8_t black = 0;
constexpr std::uint8_t cyan = 1;
constexpr std::uint8_t magenta = 2;
constexpr std::uint8_t white = 3;

// Where the parts of the chart go on one grid. As on the chart screen, one
// unit of frequency is a fixed number of rows, a bar's top is level with the
// ruler's notch of its frequency, the bars stand on the strip and span it, the
// ruler reaches one unit above its top notch and the arrow's tip is the first
// row under the strip.
struct ChartLayout {
    int grid;
    int cornerSteps; // rows of the tile's rounding at each corner
    int left;        // first column of the strip and the first bar
    int barWidth;
    int barGap;
    std::initializer_list<int> frequencies;
    int unit; // rows per unit of frequency
    int stripTop;
    int stripRows;
    int rulerLeft;
    int rulerWidth;
    int rulerTop;
    int notchWidth;
    std::initializer_list<int> arrowRowWidths; // from the tip down, all odd
};

int barLeft(const ChartLayout& layout, int index) {
    return layout.left + index * (layout.barWidth + layout.barGap);
}

// The arrow points at the column nearest the distribution's mean, each bar
// weighing its frequency at its middle.
int meanColumn(const ChartLayout& layout) {
    double weighted = 0;
    double total = 0;
    int index = 0;
    for (const int frequency : layout.frequencies) {
        const double middle = barLeft(layout, index) + (layout.barWidth - 1) / 2.0;
        weighted += frequency * middle;
        total += frequency;
        ++index;
    }
    return static_cast<int>(std::lround(weighted / total));
}

IconArt drawChart(const ChartLayout& layout) {
    IconArt art{layout.grid, {}};
    auto& blocks = art.blocks;

    // The black screen as a tile with stepped corners.
    for (int step = 0; step <= layout.cornerSteps; ++step) {
        const int inset = layout.cornerSteps - step;
        blocks.push_back({inset, step, layout.grid - 2 * inset, layout.grid - 2 * step, black});
    }

    const int bars = static_cast<int>(layout.frequencies.size());
    const int stripWidth = bars * layout.barWidth + (bars - 1) * layout.barGap;
    blocks.push_back({layout.left, layout.stripTop, stripWidth, layout.stripRows, cyan});

    int index = 0;
    for (const int frequency : layout.frequencies) {
        const int height = frequency * layout.unit;
        blocks.push_back(
            {barLeft(layout, index), layout.stripTop - height, layout.barWidth, height, magenta});
        ++index;
    }

    blocks.push_back({layout.rulerLeft, layout.rulerTop, layout.rulerWidth,
                      layout.stripTop - layout.rulerTop + 1, white});
    for (int notch = layout.stripTop - layout.unit; notch > layout.rulerTop; notch -= layout.unit) {
        blocks.push_back({layout.rulerLeft, notch, layout.notchWidth, 1, black});
    }

    const int tip = meanColumn(layout);
    int row = layout.stripTop + layout.stripRows;
    for (const int width : layout.arrowRowWidths) {
        blocks.push_back({tip - width / 2, row, width, 1, magenta});
        ++row;
    }
    return art;
}

} // namespace

IconArt iconArtForSize(int size) {
    // The drawings from the finest grid down: a size takes the first that fits.
    const std::initializer_list<ChartLayout> layouts = {
        // The arrow is the chart's own (rows 1, 3, 3, 5, 5, 7 and a shaft three
        // wide), its shaft shorter to fit under the strip.
        {.grid = 32,
         .cornerSteps = 2,
         .left = 2,
         .barWidth = 3,
         .barGap = 1,
         .frequencies = {2, 5, 8, 6, 3, 1},
         .unit = 2,
         .stripTop = 20,
         .stripRows = 2,
         .rulerLeft = 26,
         .rulerWidth = 4,
         .rulerTop = 2,
         .notchWidth = 1,
         .arrowRowWidths = {1, 3, 3, 5, 5, 7, 3, 3, 3}},
        {.grid = 24,
         .cornerSteps = 1,
         .left = 1,
         .barWidth = 3,
         .barGap = 1,
         .frequencies = {2, 4, 5, 3, 1},
         .unit = 2,
         .stripTop = 13,
         .stripRows = 2,
         .rulerLeft = 21,
         .rulerWidth = 2,
         .rulerTop = 1,
         .notchWidth = 1,
         .arrowRowWidths = {1, 3, 3, 5, 5, 7, 3, 3}},
        {.grid = 16,
         .cornerSteps = 1,
         .left = 1,
         .barWidth = 2,
         .barGap = 1,
         .frequencies = {2, 3, 4, 2},
         .unit = 2,
         .stripTop = 9,
         .stripRows = 1,
         .rulerLeft = 13,
         .rulerWidth = 2,
         .rulerTop = 1,
         .notchWidth = 1,
         .arrowRowWidths = {1, 3, 5, 1, 1}},
    };
    for (const ChartLayout& layout : layouts) {
        if (size > 0 && size % layout.grid == 0) {
            return drawChart(layout);
        }
    }
    return {};
}

IconArt scalableIconArt() {
    return iconArtForSize(32);
}

IconArt maskableIconArt() {
    const IconArt art = scalableIconArt();
    // The drawing's corners, half a diagonal from the middle, at 0.35 of the
    // width: inside the safe circle's 0.4.
    const int margin = art.grid / 2;
    IconArt maskable{art.grid + 2 * margin, {}};
    maskable.blocks.push_back({0, 0, maskable.grid, maskable.grid, black});
    for (Block block : art.blocks) {
        block.x += margin;
        block.y += margin;
        maskable.blocks.push_back(block);
    }
    return maskable;
}

} // namespace zq::icons
