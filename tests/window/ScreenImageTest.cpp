#include "platform/sdl/WindowFrame.h"

#include "platform/Palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace zq {
namespace {

constexpr std::uint32_t opaque = 0xFF000000u;

class ScreenImageTest : public ::testing::Test {
  protected:
    ScreenImageTest() {
        display.mode = DisplayMode::Text;
        display.text.fill(TextCell{'#', 14, 1});
        display.text.setCell(12, 40, TextCell{'A', 12, 2});
        display.border = 3;
        display.cursor = Cursor{12, 40, true};
        renderDisplay(display, expected);
    }

    std::uint32_t framePixel(int x, int y) const {
        return frame[static_cast<std::size_t>(y * 640 + x)];
    }
    std::uint32_t picturePixel(int x, int y) const {
        return expected[static_cast<std::size_t>(y * 640 + x)];
    }

    Display display;
    ScreenImage image;
    std::vector<std::uint32_t> expected = std::vector<std::uint32_t>(640 * 200);
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(640 * 200);
};

TEST_F(ScreenImageTest, CursorIsAnUnderlineInRowsSixAndSevenInTheCellsForeground) {
    captureDisplay(display, image);
    composeFrame(image, true, frame);
    const int left = 39 * 8;
    const int top = 11 * 8;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool underline = x >= left && x < left + 8 && y >= top + 6 && y < top + 8;
            const std::uint32_t want = underline ? textColourRgb[12] : picturePixel(x, y);
            ASSERT_EQ(framePixel(x, y), want | opaque) << "at " << x << "," << y;
        }
    }
}

TEST_F(ScreenImageTest, FrameIsThePictureWhenTheCursorIsOffOrHidden) {
    captureDisplay(display, image);
    composeFrame(image, false, frame);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        ASSERT_EQ(frame[i], expected[i] | opaque) << "at " << i;
    }
    display.cursor.visible = false;
    captureDisplay(display, image);
    EXPECT_FALSE(image.cursor.has_value());
    composeFrame(image, true, frame);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        ASSERT_EQ(frame[i], expected[i] | opaque) << "at " << i;
    }
}

TEST_F(ScreenImageTest, BlinkRedrawOfTheCursorAreaGivesTheWholeFrameOfThatPhase) {
    captureDisplay(display, image);
    for (const bool on : {false, true}) {
        std::vector<std::uint32_t> whole(frame.size());
        composeFrame(image, on, whole);
        composeFrame(image, !on, frame);
        drawCursor(image, on, frame);
        EXPECT_EQ(frame, whole) << "cursor " << (on ? "on" : "off");
    }
    const FrameArea area = cursorArea(*image.cursor);
    EXPECT_EQ(area.x, 312);
    EXPECT_EQ(area.y, 94);
    EXPECT_EQ(area.width, 8);
    EXPECT_EQ(area.height, 2);
}

TEST_F(ScreenImageTest, BorderIsTheTextBorderColourAndBlackInGraphicsModes) {
    captureDisplay(display, image);
    EXPECT_EQ(image.borderRgb, 0x00AAAAu);
    for (const DisplayMode mode : {DisplayMode::Graphics1, DisplayMode::Graphics2}) {
        display.mode = mode;
        display.graphics.reset(mode == DisplayMode::Graphics1 ? 1 : 2);
        captureDisplay(display, image);
        EXPECT_EQ(image.borderRgb, 0x000000u);
        // The graphics modes have no text cursor.
        EXPECT_FALSE(image.cursor.has_value());
    }
}

TEST(ScreenChanges, ComposedAreaIsThatPartOfTheWholeFrame) {
    Display display;
    display.mode = DisplayMode::Text;
    display.text.fill(TextCell{'#', 14, 1});
    display.cursor = Cursor{12, 40, true};
    ScreenImage image;
    captureDisplay(display, image);
    for (const bool cursorOn : {true, false}) {
        std::vector<std::uint32_t> whole(640 * 200);
        composeFrame(image, cursorOn, whole);
        std::vector<std::uint32_t> frame(640 * 200);
        composeFrame(image, !cursorOn, frame);
        composeArea(image, cursorOn, cursorArea(*image.cursor), frame);
        EXPECT_EQ(frame, whole) << "cursor " << (cursorOn ? "on" : "off");
    }
}

} // namespace
} // namespace zq
