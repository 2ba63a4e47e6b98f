// The frame scaled sharp gives every source pixel the same weight on screen
// and blends only on the edges of source pixels; scaled by nearest neighbour
// it shows each source pixel whole, 2 or 3 rows tall by turns. Either way an
// area drawn alone gives what the whole picture drawn anew gives.

#include "platform/FrameScaler.h"
#include "platform/Palette.h"
#include "support/AreaSampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace zq {
namespace {

constexpr std::uint32_t opaque = 0xFF000000u;

struct Size {
    int width;
    int height;
};

std::string named(const Size& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The window's 640x480, the browser's picture on a 1366x768 screen, a full
// HD screen's 4:3, twice the base size, odd sizes just over and well off the
// base, one narrower than the frame.
const Size sizes[] = {{640, 480}, {1024, 768}, {1440, 1080}, {1280, 960},
                      {641, 481}, {1001, 751}, {861, 646},   {333, 250}};

struct Colours {
    std::uint32_t background;
    std::uint32_t line;
};

// The strokes the program draws: the four-colour mode's cyan and magenta on
// black, the two-colour mode's white, a text colour on another; and the
// weakest difference of the palette, dark grey on black.
const Colours colourPairs[] = {{mode1ColourRgb[0], mode1ColourRgb[1]},
                               {mode1ColourRgb[0], mode1ColourRgb[2]},
                               {mode2ColourRgb[0], mode2ColourRgb[1]},
                               {textColourRgb[1], textColourRgb[14]},
                               {textColourRgb[0], textColourRgb[8]}};

TEST(SharpScaling, AOnePixelLineWeighsTheSameOnEveryRowAndColumn) {
    for (const Size& size : sizes) {
        const FrameScaler scaler(size.width, size.height, Scaling::Sharp);
        const std::vector<test::Coverage> down = test::coverages(displayPixelHeight, size.height);
        const std::vector<test::Coverage> across = test::coverages(displayPixelWidth, size.width);
        for (const Colours& c : colourPairs) {
            int offLine = 0;
            int strayBlends = 0;
            const auto check = [&](std::uint32_t colour, bool onRow, int source, int at) {
                // Each byte is rounded once, by half a colour value at most;
                // the blend's place between the two colours, read back from
                // the rounded bytes, adds as much again.
                offLine += test::offTheLine(colour, c.background, c.line) > 1.1 ? 1 : 0;
                // Only the pixels whose area the line crosses show it.
                const test::Coverage& covered =
                    (onRow ? down : across)[static_cast<std::size_t>(at)];
                const int span = static_cast<int>(covered.shares.size());
                strayBlends += source < covered.first || source >= covered.first + span ? 1 : 0;
            };
            const test::LineTotals totals = test::measureLines(scaler, c.background, c.line, check);
            const std::string what =
                named(size) + ", " + std::to_string(c.line) + " on " + std::to_string(c.background);
            // Smaller than the frame, a line is less than a pixel wide, and
            // the rounding of its faint blend weighs more.
            const double tolerance = size.width >= 640 && size.height >= 200 ? 0.02 : 0.03;
            EXPECT_LE(totals.spread(), 1 + tolerance) << what;
            // Each line as strong as a source pixel is tall (wide) on screen.
            for (const double t : totals.rows) {
                ASSERT_NEAR(t, size.height / 200.0, tolerance * size.height / 200.0) << what;
            }
            for (const double t : totals.columns) {
                ASSERT_NEAR(t, size.width / 640.0, tolerance * size.width / 640.0) << what;
            }
            EXPECT_EQ(offLine, 0) << what << ": colours other than blends of the two";
            EXPECT_EQ(strayBlends, 0) << what << ": a blend away from the line";
        }
    }
}

TEST(NearestScaling, ShowsEachLineInWholePixelsOfItsOwnColour) {
    for (const Size& size : sizes) {
        const FrameScaler scaler(size.width, size.height, Scaling::Nearest);
        const Colours c = colourPairs[0];
        int blends = 0;
        const auto check = [&](std::uint32_t colour, bool, int, int) {
            blends += colour != c.background && colour != c.line ? 1 : 0;
        };
        const test::LineTotals totals = test::measureLines(scaler, c.background, c.line, check);
        EXPECT_EQ(blends, 0) << named(size);
        // Each line as many whole pixels as the source pixel gets: 2 or 3 of
        // 480 rows, 1 or 2 of 1024 columns.
        const auto expectWhole = [&](const std::vector<double>& lineTotals, int sourceSize,
                                     int targetSize) {
            const int fewest = targetSize / sourceSize;
            const int most = (targetSize + sourceSize - 1) / sourceSize;
            for (const double t : lineTotals) {
                EXPECT_EQ(t, std::round(t)) << named(size);
                EXPECT_GE(t, std::max(fewest, 0)) << named(size);
                EXPECT_LE(t, most) << named(size);
            }
        };
        expectWhole(totals.rows, displayPixelHeight, size.height);
        expectWhole(totals.columns, displayPixelWidth, size.width);
    }
    // The old picture's unevenness: rows 2 and 3 lines tall on 480, columns
    // 1 and 2 wide on 1024.
    const Colours c = colourPairs[0];
    EXPECT_DOUBLE_EQ(
        test::measureLines(FrameScaler(640, 480, Scaling::Nearest), c.background, c.line)
            .rowSpread(),
        1.5);
    EXPECT_DOUBLE_EQ(
        test::measureLines(FrameScaler(1024, 768, Scaling::Nearest), c.background, c.line)
            .columnSpread(),
        2.0);
}

// Every pixel a different colour of the text palette, at random.
std::vector<std::uint32_t> paletteFrame(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> frame(displayPixelWidth * displayPixelHeight);
    for (std::uint32_t& p : frame) {
        p = opaque | textColourRgb[random() % textColourRgb.size()];
    }
    return frame;
}

std::vector<std::uint32_t> scaledWhole(const FrameScaler& scaler,
                                       const std::vector<std::uint32_t>& frame) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(scaler.width() * scaler.height()));
    scaler.draw(frame, ScaledArea{0, 0, scaler.width(), scaler.height()}, out, scaler.width());
    return out;
}

TEST(SharpScaling, EachPixelIsTheAverageOfTheFrameOverItsArea) {
    const std::vector<std::uint32_t> frame = paletteFrame(3);
    for (const Size& size : sizes) {
        const FrameScaler scaler(size.width, size.height, Scaling::Sharp);
        const std::vector<std::uint32_t> out = scaledWhole(scaler, frame);
        const std::vector<test::Coverage> down = test::coverages(displayPixelHeight, size.height);
        const std::vector<test::Coverage> across = test::coverages(displayPixelWidth, size.width);
        double worst = 0;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const double error =
                    test::byteError(out[static_cast<std::size_t>(y * size.width + x)],
                                    test::areaAverage(frame, across[static_cast<std::size_t>(x)],
                                                      down[static_cast<std::size_t>(y)]));
                worst = std::max(worst, error);
            }
        }
        // The weights are 256ths: each of a pixel's two weights across and two
        // down is off by at most 1/512, half a colour value on the most
        // different neighbours, and the result is rounded once.
        EXPECT_LE(worst, 1.5) << named(size);
    }
}

TEST(SharpScaling, APlainFrameStaysExactlyItsColour) {
    for (const std::uint32_t colour : {textColourRgb[1], textColourRgb[9], mode1ColourRgb[3]}) {
        const std::vector<std::uint32_t> frame(displayPixelWidth * displayPixelHeight,
                                               opaque | colour);
        for (const Size& size : sizes) {
            for (const std::uint32_t p :
                 scaledWhole(FrameScaler(size.width, size.height, Scaling::Sharp), frame)) {
                ASSERT_EQ(p, opaque | colour) << named(size);
            }
        }
    }
}

TEST(FrameScaler, AnAreaDrawnAloneGivesTheWholePictureDrawnAnew) {
    const std::vector<std::uint32_t> before = paletteFrame(1);
    const FrameArea areas[] = {{0, 0, 1, 1},    {639, 199, 1, 1}, {100, 150, 60, 18},
                               {312, 94, 8, 2}, {0, 0, 640, 200}, {517, 3, 123, 41}};
    for (const Scaling scaling : {Scaling::Sharp, Scaling::Nearest}) {
        for (const Size& size : sizes) {
            const FrameScaler scaler(size.width, size.height, scaling);
            for (const FrameArea& area : areas) {
                std::vector<std::uint32_t> after = before;
                for (int y = area.y; y < area.y + area.height; ++y) {
                    for (int x = area.x; x < area.x + area.width; ++x) {
                        after[static_cast<std::size_t>(y * 640 + x)] ^= 0x00FFFFFFu;
                    }
                }
                std::vector<std::uint32_t> out = scaledWhole(scaler, before);
                scaler.draw(after, scaler.scaledArea(area), out, size.width);
                EXPECT_EQ(out, scaledWhole(scaler, after))
                    << named(size) << (scaling == Scaling::Sharp ? " sharp" : " nearest")
                    << ", area at " << area.x << "," << area.y;
            }
        }
    }
}

// The scaled pixels an area reaches: sharp, every one whose area overlaps it;
// nearest, every one that shows a pixel of it.
TEST(FrameScaler, AnAreaReachesThePixelsThatShowAnythingOfIt) {
    const FrameArea areas[] = {{0, 0, 1, 1}, {639, 199, 1, 1}, {100, 150, 60, 18}, {313, 95, 7, 3}};
    for (const Size& size : sizes) {
        for (const FrameArea& area : areas) {
            const auto reached = [&](int sourceSize, int targetSize, int from, int to) {
                int first = -1;
                int count = 0;
                for (int d = 0; d < targetSize; ++d) {
                    const test::Coverage c = test::coverage(sourceSize, targetSize, d);
                    const int end = c.first + static_cast<int>(c.shares.size());
                    if (c.first < to && end > from) {
                        first = first < 0 ? d : first;
                        ++count;
                    }
                }
                return std::pair{first, count};
            };
            const auto [x, width] = reached(640, size.width, area.x, area.x + area.width);
            const auto [y, height] = reached(200, size.height, area.y, area.y + area.height);
            EXPECT_EQ(FrameScaler(size.width, size.height, Scaling::Sharp).scaledArea(area),
                      (ScaledArea{x, y, width, height}))
                << named(size) << ", area at " << area.x << "," << area.y;

            const std::vector<int> columns = nearestSources(640, size.width);
            const std::vector<int> rows = nearestSources(200, size.height);
            const auto shows = [](const std::vector<int>& sources, int from, int to) {
                const auto in = [&](int s) { return s >= from && s < to; };
                const auto begin = std::find_if(sources.begin(), sources.end(), in);
                const auto end = std::find_if_not(begin, sources.end(), in);
                return std::pair{static_cast<int>(begin - sources.begin()),
                                 static_cast<int>(end - begin)};
            };
            const auto [nx, nwidth] = shows(columns, area.x, area.x + area.width);
            const auto [ny, nheight] = shows(rows, area.y, area.y + area.height);
            const ScaledArea nearest =
                nwidth > 0 && nheight > 0 ? ScaledArea{nx, ny, nwidth, nheight} : ScaledArea{};
            EXPECT_EQ(FrameScaler(size.width, size.height, Scaling::Nearest).scaledArea(area),
                      nearest)
                << named(size) << ", area at " << area.x << "," << area.y;
        }
    }
    EXPECT_EQ(FrameScaler(640, 480, Scaling::Sharp).scaledArea(FrameArea{10, 10, 0, 5}),
              ScaledArea{});
}

} // namespace
} // namespace zq
