// What a front end draws over the picture and around it: the cursor's
// underline and blink.

#include "platform/DisplayOverlay.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(CursorArea, IsRowsSixAndSevenOfTheCursorsCell) {
    struct Case {
        CursorMark cursor;
        FrameArea expected;
    };
    const Case cases[] = {
        {{1, 1, 0}, {0, 6, 8, 2}},
        {{12, 40, 0}, {312, 94, 8, 2}},
        {{25, 80, 0}, {632, 198, 8, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cursorArea(c.cursor), c.expected) << c.cursor.row << "," << c.cursor.column;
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
