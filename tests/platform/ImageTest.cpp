#include "platform/GraphicsScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace zq {
namespace {

using Bytes = std::vector<std::uint8_t>;

int word(const Bytes& buffer, std::size_t at) {
    return buffer[at] | buffer[at + 1] << 8;
}

std::vector<std::uint8_t> allPixels(const GraphicsScreen& screen) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        for (int x = 0; x < GraphicsScreen::maxWidth; ++x) {
            out.push_back(static_cast<std::uint8_t>(screen.pixel(x, y)));
        }
    }
    return out;
}

int litPixels(const GraphicsScreen& screen) {
    int count = 0;
    for (const std::uint8_t p : allPixels(screen)) {
        count += p != 0 ? 1 : 0;
    }
    return count;
}

// A busy picture so that a wrong bit or a shifted row shows.
void paintPattern(GraphicsScreen& screen) {
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            screen.setRawPixel(x, y, (x * 7 + y * 3 + x / 5) % 4);
        }
    }
}

struct HeaderCase {
    const char* name;
    int mode;
    Point corner1;
    Point corner2;
    int widthBits;
    int rows;
    std::size_t size;
    std::size_t capacity; // the buffer the program keeps the image in
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderTest, HeaderGivesWidthInBitsAndRowsAndTheImageFitsItsBuffer) {
    const HeaderCase& c = GetParam();
    GraphicsScreen screen;
    screen.reset(c.mode);
    paintPattern(screen);
    const int w = static_cast<int>(c.corner2.x - c.corner1.x) + 1;
    const int h = static_cast<int>(c.corner2.y - c.corner1.y) + 1;
    EXPECT_EQ(screen.imageSize(w, h), c.size);
    ASSERT_LE(c.size, c.capacity);

    Bytes buffer(c.capacity, 0xEE);
    screen.getImage(c.corner1, c.corner2, buffer);
    EXPECT_EQ(word(buffer, 0), c.widthBits);
    EXPECT_EQ(word(buffer, 2), c.rows);
    // The buffer beyond the image is left alone.
    for (std::size_t i = c.size; i < c.capacity; ++i) {
        ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;
    }

    Bytes exact(c.size);
    EXPECT_NO_THROW(screen.getImage(c.corner1, c.corner2, exact));
    EXPECT_TRUE(std::equal(exact.begin(), exact.end(), buffer.begin()));

    Bytes tooSmall(c.size - 1, 0xEE);
    EXPECT_THROW(screen.getImage(c.corner1, c.corner2, tooSmall), std::length_error);
    EXPECT_EQ(tooSmall, Bytes(c.size - 1, 0xEE));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ImageHeaderTest,
    testing::Values(HeaderCase{"glyphBlockModeTwo", 2, {0, 0}, {15, 7}, 16, 8, 20, 32},
                    HeaderCase{"arrow", 1, {45, 157}, {51, 167}, 14, 11, 26, 84},
                    HeaderCase{"illustration", 1, {0, 0}, {88, 56}, 178, 57, 1315, 1604},
                    HeaderCase{"chart", 1, {0, 0}, {319, 144}, 640, 145, 11604, 12004},
                    HeaderCase{"wholeModeTwo", 2, {0, 0}, {639, 199}, 640, 200, 16004, 16004},
                    HeaderCase{"onePixel", 1, {7, 7}, {7, 7}, 2, 1, 5, 5}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(ImageTest, RowsArePaddedToWholeBytesLeftmostPixelInTheHighBits) {
    GraphicsScreen screen;
    screen.reset(1);
    const int colours[2][5] = {{1, 2, 3, 0, 3}, {2, 0, 0, 1, 1}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
            screen.setRawPixel(10 + x, 20 + y, colours[y][x]);
        }
    }
    Bytes image(screen.imageSize(5, 2));
    screen.getImage({10, 20}, {14, 21}, image);
    EXPECT_EQ(image, (Bytes{10, 0, 2, 0, 0b01101100, 0b11000000, 0b10000001, 0b01000000}));

    screen.reset(2);
    const int bits[10] = {1, 0, 1, 1, 0, 0, 0, 1, 1, 0};
    for (int x = 0; x < 10; ++x) {
        screen.setRawPixel(630 + x, 199, bits[x]);
    }
    Bytes line(screen.imageSize(10, 1));
    screen.getImage({639, 199}, {630, 199}, line);
    EXPECT_EQ(line, (Bytes{10, 0, 1, 0, 0b10110001, 0b10000000}));
}

TEST(ImageTest, CornersMayBeGivenInAnyOrderAndAreRounded) {
    GraphicsScreen screen;
    screen.reset(1);
    paintPattern(screen);
    Bytes reference(screen.imageSize(6, 4));
    screen.getImage({30, 40}, {35, 43}, reference);
    for (const auto& [a, b] :
         {std::pair{Point{35, 43}, Point{30, 40}}, std::pair{Point{30, 43}, Point{35, 40}},
          std::pair{Point{29.5f, 40.4f}, Point{35.49f, 42.5f}}}) {
        Bytes image(reference.size());
        screen.getImage(a, b, image);
        EXPECT_EQ(image, reference) << a.x << "," << a.y;
    }
}

TEST(ImageTest, RectanglesNotWhollyOnTheScreenAreRejected) {
    struct Case {
        int mode;
        Point a;
        Point b;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case c :
         {Case{1, {0, 0}, {320, 10}}, Case{1, {-1, 0}, {5, 5}}, Case{1, {0, -1}, {5, 5}},
          Case{1, {0, 190}, {5, 200}}, Case{2, {600, 0}, {640, 5}}, Case{1, {nan, 0}, {5, 5}}}) {
        GraphicsScreen screen;
        screen.reset(c.mode);
        Bytes buffer(20000, 0xEE);
        EXPECT_THROW(screen.getImage(c.a, c.b, buffer), std::out_of_range) << c.a.x;
        EXPECT_EQ(buffer, Bytes(20000, 0xEE));
    }
    GraphicsScreen screen;
    screen.reset(2);
    Bytes buffer(screen.imageSize(40, 6));
    EXPECT_NO_THROW(screen.getImage({600, 0}, {639, 5}, buffer));
}

TEST(ImageTest, PuttingTheSameImageTwiceRestoresTheScreen) {
    for (const int mode : {1, 2}) {
        GraphicsScreen screen;
        screen.reset(mode);
        paintPattern(screen);
        Bytes image(screen.imageSize(23, 17));
        screen.getImage({3, 5}, {25, 21}, image);
        const auto before = allPixels(screen);

        for (const Point at : {Point{100, 50}, Point{-7, -3}, Point{310, 190}}) {
            screen.putImage(at, image);
            EXPECT_NE(allPixels(screen), before) << "mode " << mode << " at " << at.x;
            screen.putImage(at, image);
            EXPECT_EQ(allPixels(screen), before) << "mode " << mode << " at " << at.x;
        }
    }
}

TEST(ImageTest, PutCombinesEveryColourPairByExclusiveOr) {
    GraphicsScreen screen;
    screen.reset(1);
    for (int k = 0; k < 16; ++k) {
        screen.setRawPixel(k, 0, k / 4);
    }
    // 16 pixels of colours 0, 1, 2, 3, 0, 1, ...
    const Bytes image{32, 0, 1, 0, 0x1B, 0x1B, 0x1B, 0x1B};
    screen.putImage({0, 0}, image);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(screen.pixel(k, 0), (k / 4) ^ (k % 4)) << "pixel " << k;
    }

    screen.reset(2);
    screen.setRawPixel(2, 0, 1);
    screen.setRawPixel(3, 0, 1);
    screen.putImage({0, 0}, Bytes{4, 0, 1, 0, 0b01010000});
    EXPECT_EQ(screen.pixel(0, 0), 0);
    EXPECT_EQ(screen.pixel(1, 0), 1);
    EXPECT_EQ(screen.pixel(2, 0), 1);
    EXPECT_EQ(screen.pixel(3, 0), 0);
}

TEST(ImageTest, PutIsClippedToTheScreen) {
    struct Case {
        Point at;
        int lit;
        int x;
        int y; // one pixel that must be lit, when any
    };
    // 4x3 pixels of colour 3.
    const Bytes block{8, 0, 3, 0, 0xFF, 0xFF, 0xFF};
    for (const Case c :
         {Case{{-2, -1}, 4, 1, 1}, Case{{318, 198}, 4, 319, 199}, Case{{100.5f, 50}, 12, 101, 50},
          Case{{320, 0}, 0, 0, 0}, Case{{0, 200}, 0, 0, 0}, Case{{-1e9f, 1e9f}, 0, 0, 0},
          Case{{-4, 0}, 0, 0, 0}}) {
        GraphicsScreen screen;
        screen.reset(1);
        screen.putImage(c.at, block);
        EXPECT_EQ(litPixels(screen), c.lit) << c.at.x << "," << c.at.y;
        if (c.lit > 0) {
            EXPECT_EQ(screen.pixel(c.x, c.y), 3) << c.at.x << "," << c.at.y;
        }
    }
}

TEST(ImageTest, BufferShorterThanItsHeaderIsRejectedWithoutDrawing) {
    GraphicsScreen screen;
    screen.reset(2);
    const Bytes header{16, 0, 8, 0};
    for (const std::size_t length : {0u, 3u, 4u, 19u}) {
        Bytes image(length, 0xFF);
        std::copy_n(header.begin(), std::min<std::size_t>(length, 4), image.begin());
        EXPECT_THROW(screen.putImage({0, 0}, image), std::length_error) << length;
    }
    EXPECT_EQ(litPixels(screen), 0);
    Bytes full(20, 0xFF);
    std::copy(header.begin(), header.end(), full.begin());
    screen.putImage({0, 0}, full);
    EXPECT_EQ(litPixels(screen), 16 * 8);
}

TEST(ImageTest, ModeTwoImageInModeOneIsHalfAsWide) {
    GraphicsScreen screen;
    screen.reset(2);
    const auto lit = [](int x, int y) { return (x + y) % 3 == 0 ? 1 : 0; };
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            screen.setRawPixel(x, y, lit(x, y));
        }
    }
    Bytes image(screen.imageSize(16, 8));
    ASSERT_EQ(image.size(), 20u);
    screen.getImage({0, 0}, {15, 7}, image);

    screen.reset(1);
    // 16 bits a row are 8 pixels of 2 bits, in the same 2 bytes a row.
    EXPECT_EQ(screen.imageSize(8, 8), 20u);
    screen.putImage({0, 0}, image);
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int expected = x < 8 && y < 8 ? 2 * lit(2 * x, y) + lit(2 * x + 1, y) : 0;
            ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y;
        }
    }
}

} // namespace
} // namespace zq
