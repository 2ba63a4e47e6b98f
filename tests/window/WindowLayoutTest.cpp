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

} // namespace
} // namespace zq
