// A front end redraws only what the program changed: the picture kept from
// capture to capture is always what a whole capture gives, and the changed
// areas it reports hold every pixel that changed.

#include "platform/ScreenImage.h"

#include "platform/Palette.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zq {
namespace {

bool inside(const std::vector<FrameArea>& areas, int x, int y) {
    for (const FrameArea& a : areas) {
        if (x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height) {
            return true;
        }
    }
    return false;
}

// Captures the display's changes and checks them against a whole capture and
// against the picture before.
void expectChangesCaptured(const Display& display, ScreenImage& image, const char* what) {
    const std::vector<std::uint32_t> before = image.picture;
    const std::vector<FrameArea> areas = captureChanges(display, image);
    ScreenImage whole;
    captureDisplay(display, whole);
    ASSERT_EQ(image.picture, whole.picture) << what;
    EXPECT_EQ(image.cursor, whole.cursor) << what;
    EXPECT_EQ(image.borderRgb, whole.borderRgb) << what;
    int outside = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            const auto i = static_cast<std::size_t>(y * 640 + x);
            outside += before[i] != image.picture[i] && !inside(areas, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0) << what << ": changed pixels outside the reported areas";
}

TEST(ScreenChanges, GraphicsDrawingIsCapturedExactlyInBothModes) {
    std::mt19937 random(7);
    for (const int mode : {1, 2}) {
        Display display;
        display.mode = mode == 1 ? DisplayMode::Graphics1 : DisplayMode::Graphics2;
        display.graphics.reset(mode);
        ScreenImage image;
        expectChangesCaptured(display, image, "first capture");
        const int width = display.graphics.width();
        for (int step = 0; step < 200; ++step) {
            // Single pixels, segments and boxes anywhere, of any colour.
            const auto x = static_cast<float>(random() % static_cast<unsigned>(width));
            const auto y = static_cast<float>(random() % 200u);
            const int colour = static_cast<int>(random() % 4u);
            switch (random() % 3u) {
            case 0:
                display.graphics.setPixel(Point{x, y}, colour);
                break;
            case 1:
                display.graphics.drawLine(Point{x, y}, Offset{37, -11}, colour);
                break;
            default:
                display.graphics.drawLine(Point{x, y}, Offset{5, 9}, colour, LineKind::FilledBox);
                break;
            }
            expectChangesCaptured(display, image, mode == 1 ? "mode 1" : "mode 2");
        }
        // Nothing changed: nothing to draw.
        EXPECT_TRUE(captureChanges(display, image).empty());
    }
}

TEST(ScreenChanges, StepOfTheSweepIsTwoSmallAreas) {
    Display display;
    display.mode = DisplayMode::Graphics1;
    display.graphics.reset(1);
    ScreenImage image;
    captureDisplay(display, image);
    // The readout's digits at the left and the arrow under the axis far right.
    display.graphics.drawLine(Point{12, 152}, Point{30, 159}, 3, LineKind::FilledBox);
    display.graphics.drawLine(Point{250, 157}, Point{256, 167}, 2, LineKind::FilledBox);
    const std::vector<FrameArea> areas = captureChanges(display, image);
    ASSERT_EQ(areas.size(), 2u);
    int pixels = 0;
    for (const FrameArea& a : areas) {
        pixels += a.width * a.height;
    }
    // Both boxes, shown twice across: no more than what changed.
    EXPECT_EQ(pixels, 38 * 8 + 14 * 11);
}

TEST(ScreenChanges, TextCellsModeAndBorderAreCapturedExactly) {
    Display display;
    display.mode = DisplayMode::Text;
    display.text.fill(TextCell{' ', 7, 1});
    display.border = 1;
    ScreenImage image;
    expectChangesCaptured(display, image, "first capture");
    display.text.setCell(3, 5, TextCell{'A', 14, 1});
    expectChangesCaptured(display, image, "one character");
    display.text.setCell(25, 80, TextCell{'Z', 15, 4});
    display.text.setCell(1, 1, TextCell{0xDA, 7, 1});
    expectChangesCaptured(display, image, "two corners");
    display.cursor = Cursor{3, 5, true};
    EXPECT_TRUE(captureChanges(display, image).empty()) << "the cursor is no part of the picture";
    EXPECT_EQ(image.cursor, (CursorMark{3, 5, textColourRgb[14]}));
    display.border = 4;
    EXPECT_TRUE(captureChanges(display, image).empty()) << "nor is the border";
    EXPECT_EQ(image.borderRgb, textColourRgb[4]);
    display.mode = DisplayMode::Graphics1;
    display.graphics.reset(1);
    display.graphics.setPixel(Point{10, 10}, 3);
    EXPECT_EQ(captureChanges(display, image), std::vector<FrameArea>{wholeFrame});
    expectChangesCaptured(display, image, "after the change of mode");
    display.mode = DisplayMode::Text;
    EXPECT_EQ(captureChanges(display, image), std::vector<FrameArea>{wholeFrame});
}

} // namespace
} // namespace zq
