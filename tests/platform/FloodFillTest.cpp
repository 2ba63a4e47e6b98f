#include "platform/GraphicsScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zq {
namespace {

// Rows y0..y1 of columns x0..x1, one digit a pixel.
std::vector<std::string> picture(const GraphicsScreen& screen, int x0, int y0, int x1, int y1) {
    std::vector<std::string> rows;
    for (int y = y0; y <= y1; ++y) {
        std::string line;
        for (int x = x0; x <= x1; ++x) {
            line += static_cast<char>('0' + screen.pixel(x, y));
        }
        rows.push_back(line);
    }
    return rows;
}

int litPixels(const GraphicsScreen& screen) {
    int count = 0;
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        for (int x = 0; x < GraphicsScreen::maxWidth; ++x) {
            count += screen.pixel(x, y) != 0 ? 1 : 0;
        }
    }
    return count;
}

// Checks every pixel of the mode's screen against the expected colour.
void expectScreen(const GraphicsScreen& screen, const std::function<int(int, int)>& expected) {
    int wrong = 0;
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (screen.pixel(x, y) != expected(x, y) && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << screen.pixel(x, y)
                              << ", expected " << expected(x, y);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The arrow as the chart builds it: a slanted outline in colour 2 filled up
// to itself.
void drawArrow(GraphicsScreen& screen) {
    screen.drawLine(Point{48, 157}, Point{45, 162}, 2);
    for (const Point p : {Point{47, 162}, Point{47, 167}, Point{49, 167}, Point{49, 162},
                          Point{51, 162}, Point{48, 157}}) {
        screen.drawLine(std::nullopt, p, 2);
    }
    screen.floodFill({48, 159}, 2, 2);
}

const std::vector<std::string> arrowRows{
    "0002000", "0022200", "0022200", "0222220", "0222220", "2222222",
    "0022200", "0022200", "0022200", "0022200", "0022200",
};

TEST(FloodFillTest, OutlineAndFillGiveTheArrowAndNothingElse) {
    GraphicsScreen screen;
    screen.reset(1);
    drawArrow(screen);
    EXPECT_EQ(picture(screen, 45, 157, 51, 167), arrowRows);
    EXPECT_EQ(litPixels(screen), 39);
}

TEST(FloodFillTest, CapturedArrowPutBackRemovesIt) {
    GraphicsScreen screen;
    screen.reset(1);
    drawArrow(screen);
    std::array<std::uint8_t, 84> sprite{};
    screen.getImage({45, 157}, {51, 167}, sprite);
    EXPECT_EQ(sprite[0] | sprite[1] << 8, 14);
    EXPECT_EQ(sprite[2] | sprite[3] << 8, 11);
    EXPECT_EQ(sprite[4], 0b00000010); // row 0: ...#...
    EXPECT_EQ(sprite[5], 0b00000000);
    EXPECT_EQ(sprite[14], 0b10101010); // row 5: #######
    EXPECT_EQ(sprite[15], 0b10101000);
    screen.putImage({45, 157}, sprite);
    EXPECT_EQ(litPixels(screen), 0);
    screen.putImage({100, 157}, sprite);
    EXPECT_EQ(picture(screen, 100, 157, 106, 167), arrowRows);
}

TEST(FloodFillTest, SpreadsOverPixelsAlreadyOfTheFillColour) {
    GraphicsScreen screen;
    screen.reset(1);
    screen.drawLine(Point{10, 10}, Point{30, 20}, 3, LineKind::Box);
    // A wall of the fill colour across the inside, and the seed already filled.
    screen.drawLine(Point{20, 11}, Point{20, 19}, 2);
    screen.setPixel({15, 15}, 2);
    screen.floodFill({15, 15}, 2, 3);
    expectScreen(screen, [](int x, int y) {
        if (x < 10 || x > 30 || y < 10 || y > 20) {
            return 0;
        }
        return (x == 10 || x == 30 || y == 10 || y == 20) ? 3 : 2;
    });
}

TEST(FloodFillTest, PaintsOverOtherColoursUpToTheBorderOnly) {
    GraphicsScreen screen;
    screen.reset(1);
    screen.drawLine(Point{10, 10}, Point{30, 20}, 2, LineKind::Box);
    screen.drawLine(Point{12, 12}, Point{28, 18}, 1, LineKind::FilledBox);
    screen.setPixel({25, 15}, 3);
    screen.floodFill({11, 11}, 3, 2);
    expectScreen(screen, [](int x, int y) {
        if (x < 10 || x > 30 || y < 10 || y > 20) {
            return 0;
        }
        return (x == 10 || x == 30 || y == 10 || y == 20) ? 2 : 3;
    });
}

TEST(FloodFillTest, DoesNotLeakThroughADiagonalOutline) {
    GraphicsScreen screen;
    screen.reset(1);
    screen.drawLine(Point{0, 0}, Point{199, 199}, 3);
    screen.floodFill({250, 10}, 1, 3);
    expectScreen(screen, [](int x, int y) { return x > y ? 1 : x == y ? 3 : 0; });
}

TEST(FloodFillTest, SeedOnTheBorderOrOffTheScreenPaintsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Point seed :
         {Point{5, 5}, Point{-1, 5}, Point{320, 5}, Point{5, 200}, Point{nan, nan}}) {
        GraphicsScreen screen;
        screen.reset(1);
        screen.setPixel({5, 5}, 3);
        screen.floodFill(seed, 1, 3);
        screen.floodFillTile(seed, std::array<std::uint8_t, 1>{0x55}, 3);
        EXPECT_EQ(litPixels(screen), 1) << seed.x << "," << seed.y;
    }
}

TEST(FloodFillTest, FillsTheWholeScreen) {
    GraphicsScreen screen;
    screen.reset(2);
    screen.floodFill({320, 100}, 1, 1);
    EXPECT_EQ(litPixels(screen), 640 * 200);
}

TEST(FloodFillTest, FollowsAWindingCorridorOverTheWholeScreen) {
    // Walls on every odd column, open alternately at the top and the bottom:
    // one corridor through every column of the screen.
    GraphicsScreen screen;
    screen.reset(2);
    for (int x = 1; x < 640; x += 2) {
        const bool openAtTop = x % 4 == 1;
        screen.drawLine(Point{static_cast<float>(x), openAtTop ? 1.0f : 0.0f},
                        Point{static_cast<float>(x), openAtTop ? 199.0f : 198.0f}, 1);
    }
    screen.floodFill({639, 199}, 1, 1);
    EXPECT_EQ(litPixels(screen), 640 * 200);
}

TEST(FloodFillTest, FillColourIsMaskedToTheMode) {
    GraphicsScreen screen;
    screen.reset(2);
    screen.floodFill({0, 0}, 3, 2); // colour 1, border 0: the seed is of the border
    EXPECT_EQ(litPixels(screen), 0);
    screen.floodFill({0, 0}, 3, 1);
    EXPECT_EQ(litPixels(screen), 640 * 200);
}

struct TileCase {
    const char* name;
    std::array<std::uint8_t, 4> bytes;
    std::vector<std::string> rows; // the tile as it shows at x = 4k, y = 4m
    std::function<int(int, int)> colourAt;
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.name;
}

class FloodFillTileTest : public testing::TestWithParam<TileCase> {};

// The median illustration hatches a magenta bar on black, up to the black.
TEST_P(FloodFillTileTest, HatchesABarUpToABlackBorder) {
    const TileCase& c = GetParam();
    GraphicsScreen screen;
    screen.reset(1);
    screen.drawLine(Point{18, 40}, Point{40, 143}, 2, LineKind::FilledBox);
    screen.floodFillTile({20, 140}, c.bytes, 0);
    EXPECT_EQ(picture(screen, 20, 52, 23, 55), c.rows);
    expectScreen(screen, [&](int x, int y) {
        return x >= 18 && x <= 40 && y >= 40 && y <= 143 ? c.colourAt(x, y) : 0;
    });
}

INSTANTIATE_TEST_SUITE_P(
    ProgramTiles, FloodFillTileTest,
    testing::Values(TileCase{"leftAreaTile",
                             {169, 106, 154, 166},
                             {"2221", "1222", "2122", "2212"},
                             [](int x, int y) { return (x - y + 400) % 4 == 3 ? 1 : 2; }},
                    TileCase{"rightAreaTile",
                             {86, 89, 101, 149},
                             {"1112", "1121", "1211", "2111"},
                             [](int x, int y) { return (x + y) % 4 == 3 ? 2 : 1; }}),
    [](const testing::TestParamInfo<TileCase>& info) { return std::string(info.param.name); });

TEST(FloodFillTileTest, RowsRepeatWithTheTilesLength) {
    const std::array<std::uint8_t, 3> tile{0b11100100, 0b00000000, 0b01010101};
    GraphicsScreen screen;
    screen.reset(1);
    screen.floodFillTile({100, 100}, tile, 2);
    expectScreen(screen, [](int x, int y) {
        const int row = y % 3;
        return row == 0 ? 3 - x % 4 : row == 1 ? 0 : 1;
    });
}

TEST(FloodFillTileTest, ModeTwoTakesOneBitAPixel) {
    const std::array<std::uint8_t, 2> tile{0b10110001, 0b01000000};
    GraphicsScreen screen;
    screen.reset(2);
    screen.floodFillTile({0, 0}, tile, 1);
    expectScreen(screen, [&](int x, int y) {
        return (tile[static_cast<std::size_t>(y % 2)] >> (7 - x % 8)) & 1;
    });
}

TEST(FloodFillTileTest, StopsAtAnOutlineAndAnEmptyTilePaintsNothing) {
    GraphicsScreen screen;
    screen.reset(1);
    screen.drawLine(Point{50, 50}, Point{60, 58}, 3, LineKind::Box);
    screen.floodFillTile({55, 55}, std::span<const std::uint8_t>{}, 3);
    EXPECT_EQ(litPixels(screen), 2 * 11 + 2 * 7);
    screen.floodFillTile({55, 55}, std::array<std::uint8_t, 1>{0xFF}, 3);
    EXPECT_EQ(litPixels(screen), 11 * 9);
}

} // namespace
} // namespace zq
