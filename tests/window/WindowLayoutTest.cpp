#include "platform/sdl/WindowLayout.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(Letterbox, FitsTheLargestCentredFourByThreeRectangle) {
    struct Case {
        int width;
        int height;
        PictureRect expected;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
        {800, 480, {80, 0, 640, 480}},      {640, 600, {0, 60, 640, 480}},
        {1920, 1080, {240, 0, 1440, 1080}}, {1366, 768, {171, 0, 1024, 768}},
        {1280, 1024, {0, 32, 1280, 960}},   {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(letterbox(c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

TEST(BellBands, CoverTheBorderAndAThinBandAlongTheEdges) {
    struct Case {
        int width;
        int height;
        std::array<PictureRect, 4> bands; // top, bottom, left, right
    };
    const Case cases[] = {
        // The picture fills the window: bands of a sixtieth of its height.
        {640, 480, {{{0, 0, 640, 8}, {0, 472, 640, 8}, {0, 0, 8, 480}, {632, 0, 8, 480}}}},
        // Wide: the side borders whole.
        {800, 480, {{{0, 0, 800, 8}, {0, 472, 800, 8}, {0, 0, 80, 480}, {720, 0, 80, 480}}}},
        // Tall: the borders above and below whole.
        {640, 600, {{{0, 0, 640, 60}, {0, 540, 640, 60}, {0, 0, 10, 600}, {630, 0, 10, 600}}}},
        // Small: never thinner than four pixels.
        {160, 120, {{{0, 0, 160, 4}, {0, 116, 160, 4}, {0, 0, 4, 120}, {156, 0, 4, 120}}}},
        {0, 0, {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bellBands(c.width, c.height), c.bands) << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace zq
