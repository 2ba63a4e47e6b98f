#include "platform/GraphicsScreen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zq {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet litPixels(const GraphicsScreen& screen) {
    PixelSet lit;
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        for (int x = 0; x < GraphicsScreen::maxWidth; ++x) {
            if (screen.pixel(x, y) != 0) {
                lit.insert({x, y});
            }
        }
    }
    return lit;
}

// Row y of the screen from x = 0 to x = length - 1, one digit a pixel.
std::string row(const GraphicsScreen& screen, int y, int length) {
    std::string out;
    for (int x = 0; x < length; ++x) {
        out += static_cast<char>('0' + screen.pixel(x, y));
    }
    return out;
}

// Rows y0..y1 of columns x0..x1, '#' for a lit pixel.
std::vector<std::string> picture(const GraphicsScreen& screen, int x0, int y0, int x1, int y1) {
    std::vector<std::string> rows;
    for (int y = y0; y <= y1; ++y) {
        std::string line;
        for (int x = x0; x <= x1; ++x) {
            line += screen.pixel(x, y) != 0 ? '#' : '.';
        }
        rows.push_back(line);
    }
    return rows;
}

struct SegmentCase {
    const char* name;
    Point from;
    Point to;
    PixelSet pixels;
};

void PrintTo(const SegmentCase& c, std::ostream* os) {
    *os << c.name;
}

class LineSegmentTest : public testing::TestWithParam<SegmentCase> {};

TEST_P(LineSegmentTest, SetsTheNearestPixelOfEachStepWhicheverEndItStartsFrom) {
    const SegmentCase& c = GetParam();
    for (const bool reversed : {false, true}) {
        GraphicsScreen screen;
        screen.reset(1);
        screen.drawLine(reversed ? c.to : c.from, reversed ? c.from : c.to, 2);
        EXPECT_EQ(litPixels(screen), c.pixels) << (reversed ? "reversed" : "forward");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Segments, LineSegmentTest,
    testing::Values(
        SegmentCase{"point", {5, 5}, {5, 5}, {{5, 5}}},
        SegmentCase{"horizontal", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        SegmentCase{"vertical", {4, 8}, {4, 5}, {{4, 5}, {4, 6}, {4, 7}, {4, 8}}},
        SegmentCase{"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        // Halfway between two rows the lower one (larger y) is taken.
        SegmentCase{"tie", {0, 0}, {2, 1}, {{0, 0}, {1, 1}, {2, 1}}},
        SegmentCase{"shallow", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        SegmentCase{"arrowEdge",
                    {48, 157},
                    {45, 162},
                    {{48, 157}, {47, 158}, {47, 159}, {46, 160}, {46, 161}, {45, 162}}},
        SegmentCase{"roundedEnds", {0.5f, 0.49f}, {3.4f, 2.5f}, {{1, 0}, {2, 1}, {2, 2}, {3, 3}}}),
    [](const testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.name); });

// Lengthening a segment by whole multiples of itself at both ends keeps its
// pixels, so a segment crossing the screen and the same one reaching far off
// it must show the same picture.
TEST(LineClipTest, FarEndsDrawTheSamePixelsAsTheVisibleSpan) {
    struct Case {
        Point from;
        Point to;
        float times;
    };
    for (const Case c : {Case{{0, 10}, {319, 150}, 3000}, Case{{10, 0}, {150, 199}, 4000},
                         Case{{319, 3}, {0, 197}, 2500}}) {
        GraphicsScreen near;
        near.reset(1);
        near.drawLine(c.from, c.to, 1);

        const float dx = c.to.x - c.from.x;
        const float dy = c.to.y - c.from.y;
        GraphicsScreen far;
        far.reset(1);
        far.drawLine(Point{c.from.x - c.times * dx, c.from.y - c.times * dy},
                     Point{c.to.x + c.times * dx, c.to.y + c.times * dy}, 1);
        EXPECT_EQ(litPixels(far), litPixels(near)) << c.from.x << "," << c.from.y;
        EXPECT_FALSE(litPixels(far).empty());
    }
}

TEST(LineClipTest, SegmentsOffTheScreenDrawNothingButMoveTheLastPoint) {
    GraphicsScreen screen;
    screen.reset(1);
    screen.drawLine(Point{-1e9f, -5}, Point{1e9f, -5}, 3);
    screen.drawLine(Point{320, -100}, Point{100000, 500}, 3);
    screen.drawLine(Point{-50, 300}, Point{-1, -300}, 3);
    EXPECT_TRUE(litPixels(screen).empty());
    EXPECT_EQ(screen.lastPoint().x, -1);
    EXPECT_EQ(screen.lastPoint().y, -300);
}

TEST(LineClipTest, ModeOneClipsAtItsOwnWidth) {
    GraphicsScreen screen;
    screen.reset(1);
    screen.drawLine(Point{0, 0}, Point{639, 0}, 1);
    EXPECT_EQ(litPixels(screen).size(), 320u);
    EXPECT_EQ(screen.pixel(319, 0), 1);
    EXPECT_EQ(screen.pixel(320, 0), 0);

    screen.reset(2);
    screen.drawLine(Point{0, 0}, Point{639, 0}, 1);
    EXPECT_EQ(litPixels(screen).size(), 640u);
}

struct MaskCase {
    const char* name;
    std::uint16_t mask;
    Point from;
    Point to;
    std::string row; // row 0, x 0..19, drawn in colour 3 over colour 1
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class LineMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(LineMaskTest, MaskStartsAtTheStartPointAndZeroBitsKeepThePixel) {
    const MaskCase& c = GetParam();
    GraphicsScreen screen;
    screen.reset(1);
    screen.drawLine(Point{0, 0}, Point{19, 0}, 1);
    screen.drawLine(c.from, c.to, 3, LineKind::Segment, c.mask);
    EXPECT_EQ(row(screen, 0, 20), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, LineMaskTest,
    testing::Values(
        MaskCase{"solid", solidMask, {2, 0}, {17, 0}, "11333333333333333311"},
        MaskCase{"dotted", dottedMask, {0, 0}, {19, 0}, "11311131113111311131"},
        MaskCase{"dottedBackwards", dottedMask, {19, 0}, {0, 0}, "13111311131113111311"},
        MaskCase{"dottedFromOne", dottedMask, {1, 0}, {19, 0}, "11131113111311131113"},
        MaskCase{"firstAndLastBit", 0x8001, {0, 0}, {19, 0}, "31111111111111133111"},
        MaskCase{"clippedStartKeepsPhase", dottedMask, {-3, 0}, {19, 0}, "11131113111311131113"}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST(LineMaskTest, EachSegmentOfAChainRestartsTheMask) {
    GraphicsScreen screen;
    screen.reset(1);
    screen.drawLine(Point{0, 0}, Point{5, 0}, 3, LineKind::Segment, dottedMask);
    screen.drawLine(std::nullopt, Point{10, 0}, 3, LineKind::Segment, dottedMask);
    EXPECT_EQ(row(screen, 0, 12), "003000030000");
}

TEST(LineBoxTest, BoxIsTheOutlineAndFilledBoxTheWholeRectangle) {
    const std::vector<std::string> outline{"#####", "#...#", "#...#", "#####"};
    const std::vector<std::string> filled(4, "#####");
    // Through drawLine's kinds, and through drawBox and fillBox.
    for (const bool named : {false, true}) {
        for (const bool reversed : {false, true}) {
            const Point a{2, 1};
            const Point b{6, 4};
            const Point first = reversed ? b : a;
            const Point second = reversed ? a : b;
            GraphicsScreen screen;
            screen.reset(1);
            if (named) {
                screen.drawBox(first, second, 2);
            } else {
                screen.drawLine(first, second, 2, LineKind::Box);
            }
            EXPECT_EQ(picture(screen, 2, 1, 6, 4), outline);
            EXPECT_EQ(litPixels(screen).size(), 14u);
            EXPECT_EQ(screen.lastPoint().x, reversed ? a.x : b.x);

            screen.clear();
            if (named) {
                screen.fillBox(first, second, 2);
            } else {
                screen.drawLine(first, second, 2, LineKind::FilledBox, dottedMask);
            }
            EXPECT_EQ(picture(screen, 2, 1, 6, 4), filled);
            EXPECT_EQ(litPixels(screen).size(), 20u);
            EXPECT_EQ(screen.lastPoint().y, reversed ? a.y : b.y);
        }
    }
}

TEST(LineBoxTest, BoxesAreClippedToTheScreen) {
    GraphicsScreen screen;
    screen.reset(1);
    screen.drawLine(Point{-5, -5}, Point{2, 1}, 1, LineKind::FilledBox);
    EXPECT_EQ(picture(screen, 0, 0, 3, 2), (std::vector<std::string>{"###.", "###.", "...."}));
    EXPECT_EQ(litPixels(screen).size(), 6u);

    screen.clear();
    screen.drawLine(Point{317, 197}, Point{1e7f, 1e7f}, 1, LineKind::Box);
    EXPECT_EQ(picture(screen, 316, 196, 319, 199),
              (std::vector<std::string>{"....", ".###", ".#..", ".#.."}));
    EXPECT_EQ(litPixels(screen).size(), 5u);
}

TEST(LineEndTest, OffsetsAndOmittedStartsFollowTheLastPoint) {
    struct Case {
        std::optional<Point> start;
        std::variant<Point, Offset> end;
        Point last;
    };
    // Each case continues from where the previous one ended.
    const std::vector<Case> chain{
        {Point{10.4f, 20.6f}, Offset{2.5f, -1.5f}, {13, 20}}, // (10,21) + (3,-1)
        {std::nullopt, Offset{0, -3}, {13, 17}},
        {std::nullopt, Point{20.5f, 17.2f}, {21, 17}},
        {Point{30, 30}, Offset{-0.5f, 0.5f}, {30, 31}},
    };
    GraphicsScreen screen;
    screen.reset(1);
    for (const Case& c : chain) {
        screen.drawLine(c.start, c.end, 1);
        EXPECT_EQ(screen.lastPoint().x, c.last.x);
        EXPECT_EQ(screen.lastPoint().y, c.last.y);
    }
    EXPECT_EQ(litPixels(screen), (PixelSet{{10, 21},
                                           {11, 21},
                                           {12, 20},
                                           {13, 20},
                                           {13, 19},
                                           {13, 18},
                                           {13, 17},
                                           {14, 17},
                                           {15, 17},
                                           {16, 17},
                                           {17, 17},
                                           {18, 17},
                                           {19, 17},
                                           {20, 17},
                                           {21, 17},
                                           {30, 30},
                                           {30, 31}}));
}

} // namespace
} // namespace zq
