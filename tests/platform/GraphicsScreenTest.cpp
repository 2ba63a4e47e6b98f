#include "platform/GraphicsScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace zq {
namespace {

int litPixels(const GraphicsScreen& screen) {
    int count = 0;
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        for (int x = 0; x < GraphicsScreen::maxWidth; ++x) {
            count += screen.pixel(x, y) != 0 ? 1 : 0;
        }
    }
    return count;
}

struct ModeCase {
    int mode;
    int width;
    int bitsPerPixel;
    Point centre;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << "mode " << c.mode;
}

class GraphicsScreenModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(GraphicsScreenModeTest, ResetClearsAndCentresTheLastPoint) {
    const ModeCase c = GetParam();
    GraphicsScreen screen;
    screen.setRawPixel(3, 3, 1);
    screen.setPixel({10, 20}, 1);
    screen.reset(c.mode);
    EXPECT_EQ(screen.mode(), c.mode);
    EXPECT_EQ(screen.width(), c.width);
    EXPECT_EQ(screen.bitsPerPixel(), c.bitsPerPixel);
    EXPECT_EQ(litPixels(screen), 0);
    EXPECT_EQ(screen.lastPoint().x, c.centre.x);
    EXPECT_EQ(screen.lastPoint().y, c.centre.y);
}

TEST_P(GraphicsScreenModeTest, ClearBlanksThePixelsAndCentresTheLastPoint) {
    const ModeCase c = GetParam();
    GraphicsScreen screen;
    screen.reset(c.mode);
    screen.drawLine(Point{0, 0}, Point{static_cast<float>(c.width - 1), 199}, 1,
                    LineKind::FilledBox);
    screen.clear();
    EXPECT_EQ(litPixels(screen), 0);
    EXPECT_EQ(screen.lastPoint().x, c.centre.x);
    EXPECT_EQ(screen.lastPoint().y, c.centre.y);
}

TEST_P(GraphicsScreenModeTest, PixelsExistUpToTheModesWidth) {
    const ModeCase c = GetParam();
    GraphicsScreen screen;
    screen.reset(c.mode);
    const auto lastColumn = static_cast<float>(c.width - 1);
    screen.setPixel({lastColumn, 199}, 1);
    EXPECT_EQ(screen.pointColour({lastColumn, 199}), 1);
    EXPECT_EQ(screen.pointColour({lastColumn + 1, 199}), -1);
    screen.setPixel({lastColumn + 1, 0}, 1);
    EXPECT_EQ(litPixels(screen), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, GraphicsScreenModeTest,
                         testing::Values(ModeCase{1, 320, 2, {160, 100}},
                                         ModeCase{2, 640, 1, {320, 100}}));

TEST(GraphicsScreenTest, RejectsUnknownModes) {
    GraphicsScreen screen;
    EXPECT_THROW(screen.reset(0), std::invalid_argument);
    EXPECT_THROW(screen.reset(3), std::invalid_argument);
}

TEST(GraphicsScreenTest, ColoursAreMaskedToTheMode) {
    struct Case {
        int mode;
        int colour;
        int shown;
    };
    for (const Case c : {Case{1, 0, 0}, Case{1, 3, 3}, Case{1, 6, 2}, Case{2, 1, 1}, Case{2, 2, 0},
                         Case{2, 3, 1}}) {
        GraphicsScreen screen;
        screen.reset(c.mode);
        screen.setRawPixel(4, 4, 1);
        screen.setPixel({4, 4}, c.colour);
        screen.setRawPixel(5, 5, c.colour);
        EXPECT_EQ(screen.pixel(4, 4), c.shown) << "mode " << c.mode << " colour " << c.colour;
        EXPECT_EQ(screen.pixel(5, 5), c.shown) << "mode " << c.mode << " colour " << c.colour;
    }
}

TEST(GraphicsScreenTest, SetPixelRoundsHalvesUpwardAndLeavesTheLastPoint) {
    struct Case {
        Point p;
        int x;
        int y;
    };
    const std::vector<Case> cases{
        {{3.5f, 4.49f}, 4, 4},   {{2.49f, 7.5f}, 2, 8},          {{-0.5f, 0.2f}, 0, 0},
        {{-0.51f, 0}, -1, 0},    {{319.49f, 199.49f}, 319, 199}, {{319.5f, 0}, 320, 0},
        {{10, 199.5f}, 10, 200},
    };
    for (const Case& c : cases) {
        GraphicsScreen screen;
        screen.reset(1);
        screen.setPixel(c.p, 3);
        const bool onScreen = c.x >= 0 && c.x < 320 && c.y >= 0 && c.y < 200;
        EXPECT_EQ(litPixels(screen), onScreen ? 1 : 0) << c.p.x << "," << c.p.y;
        if (onScreen) {
            EXPECT_EQ(screen.pixel(c.x, c.y), 3) << c.p.x << "," << c.p.y;
        }
        EXPECT_EQ(screen.lastPoint().x, static_cast<float>(c.x));
        EXPECT_EQ(screen.lastPoint().y, static_cast<float>(c.y));
    }
}

TEST(GraphicsScreenTest, PointColourReadsPixelsAndIsMinusOneOffTheScreen) {
    GraphicsScreen screen;
    screen.reset(1);
    for (int colour = 0; colour < 4; ++colour) {
        screen.setRawPixel(colour, 0, colour);
        EXPECT_EQ(screen.pointColour({static_cast<float>(colour), 0}), colour);
    }
    screen.setRawPixel(319, 199, 2);
    EXPECT_EQ(screen.pointColour({319.4f, 198.6f}), 2);
    for (const Point p : {Point{-1, 0}, Point{0, -1}, Point{320, 0}, Point{0, 200}}) {
        EXPECT_EQ(screen.pointColour(p), -1) << p.x << "," << p.y;
    }
}

TEST(GraphicsScreenTest, NonFiniteAndHugeCoordinatesAreOffTheScreen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    GraphicsScreen screen;
    screen.reset(1);
    for (const Point p : {Point{nan, 5}, Point{5, nan}, Point{inf, 5}, Point{-inf, 5},
                          Point{1e30f, 1e30f}, Point{-3e9f, 5}}) {
        screen.setPixel(p, 3);
        EXPECT_EQ(screen.pointColour(p), -1) << p.x << "," << p.y;
        screen.drawLine(std::nullopt, Offset{p.x, p.y}, 3);
    }
    EXPECT_EQ(litPixels(screen), 0);

    // Far ends are pulled in along the screen's axes only, so a segment between
    // two opposite infinities still crosses the screen on the diagonal.
    screen.drawLine(Point{-inf, -inf}, Point{1e30f, 1e30f}, 3);
    EXPECT_EQ(litPixels(screen), 200);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(screen.pixel(i, i), 3) << i;
    }
}

TEST(GraphicsScreenTest, EveryChangeBumpsTheGeneration) {
    const std::vector<std::uint8_t> tile{0x55};
    std::vector<std::uint8_t> image(8);
    GraphicsScreen screen;
    screen.reset(1);
    screen.getImage({0, 0}, {1, 1}, image);
    const std::vector<std::function<void()>> changes{
        [&] { screen.reset(2); },
        [&] { screen.clear(); },
        [&] {
            screen.setPixel({1, 1}, 1);
        },
        [&] { screen.setRawPixel(2, 2, 1); },
        [&] {
            screen.drawLine(Point{0, 0}, Point{5, 5}, 1);
        },
        [&] {
            screen.drawLine(std::nullopt, Offset{3, 0}, 1, LineKind::Box);
        },
        [&] {
            screen.drawLine(Point{0, 0}, Point{5, 5}, 1, LineKind::FilledBox);
        },
        [&] {
            screen.floodFill({100, 100}, 1, 1);
        },
        [&] {
            screen.floodFillTile({100, 100}, tile, 1);
        },
        [&] {
            screen.putImage({10, 10}, image);
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::uint64_t before = screen.generation();
        changes[i]();
        EXPECT_GT(screen.generation(), before) << "change " << i;
    }
    const std::uint64_t before = screen.generation();
    (void)screen.pointColour({1, 1});
    screen.getImage({0, 0}, {1, 1}, image);
    EXPECT_EQ(screen.generation(), before);
}

} // namespace
} // namespace zq
