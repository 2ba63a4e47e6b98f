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

TEST(FittingScale, IsTheLargestUpToTheWantedWhoseWindowFitsTheDesktop) {
    struct Case {
        int wanted;
        int width;
        int height;
        int expected;
    };
    const Case cases[] = {
        {1, 1920, 1080, 1},
        {2, 1920, 1080, 2},
        {8, 1920, 1080, 2},
        {8, 1280, 1024, 2},
        {8, 3840, 2160, 4},
        {3, 1919, 1440, 2},
        {3, 1920, 1439, 2},
        {8, 800, 600, 1},
        // A desktop smaller than one window still gets the smallest.
        {4, 320, 240, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fittingScale(c.wanted, c.width, c.height), c.expected)
            << c.wanted << " on " << c.width << "x" << c.height;
    }
}

TEST(CursorBlink, ShowsAQuarterSecondThenHidesAQuarterSecond) {
    const Clock::time_point origin{};
    using std::chrono::milliseconds;
    EXPECT_TRUE(cursorBlinkOn(origin, origin));
    EXPECT_TRUE(cursorBlinkOn(origin, origin + milliseconds(249)));
    EXPECT_FALSE(cursorBlinkOn(origin, origin + milliseconds(250)));
    EXPECT_FALSE(cursorBlinkOn(origin, origin + milliseconds(499)));
    EXPECT_TRUE(cursorBlinkOn(origin, origin + milliseconds(500)));
    EXPECT_EQ(nextBlinkEdge(origin, origin), origin + milliseconds(250));
    EXPECT_EQ(nextBlinkEdge(origin, origin + milliseconds(100)), origin + milliseconds(250));
    EXPECT_EQ(nextBlinkEdge(origin, origin + milliseconds(250)), origin + milliseconds(500));
    EXPECT_EQ(nextBlinkEdge(origin, origin + milliseconds(1130)), origin + milliseconds(1250));
}

} // namespace
} // namespace zq
