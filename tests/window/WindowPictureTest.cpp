// The window shows the adapter's picture pixel for pixel, at the old screen's
// 4:3 shape, with the border colour around it and the text cursor blinking.

#include "WindowTestSupport.h"

#include "platform/Palette.h"

#include <optional>
#include <set>

namespace zq {
namespace {

using namespace std::chrono_literals;

constexpr int pictureWidth = 640;
constexpr int pictureHeight = 200;

// The window line that shows the middle of source row r: each row is 2.4
// window lines tall at scale 1.
int windowLineOf(int row) {
    return (24 * row + 12) / 10;
}

Display textDisplay() {
    Display d;
    d.mode = DisplayMode::Text;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const auto code = static_cast<std::uint8_t>((row * 80 + column * 7) % 256);
            const auto fg = static_cast<std::uint8_t>(column % 16);
            const auto bg = static_cast<std::uint8_t>((row + column / 16) % 8);
            d.text.setCell(row, column, TextCell{code, fg, bg});
        }
    }
    d.border = 4;
    d.cursor.visible = false;
    return d;
}

Display graphicsDisplay() {
    Display d;
    d.mode = DisplayMode::Graphics1;
    d.graphics.reset(1);
    d.graphics.drawLine(Point{5, 5}, Point{314, 194}, 1);
    d.graphics.drawLine(Point{20, 150}, Point{300, 20}, 3);
    d.graphics.drawLine(Point{40, 40}, Point{120, 90}, 2, LineKind::FilledBox);
    d.graphics.drawLine(Point{200, 100}, Point{260, 180}, 3, LineKind::Box);
    for (int x = 0; x < 320; x += 3) {
        d.graphics.setRawPixel(x, 199 - x % 50, x % 4);
    }
    return d;
}

// Compares the picture in the shot, its top-left corner at (left, top), with
// what the adapter renders, at the middle line of every source row.
void expectShowsPicture(const test::XwdImage& shot, int left, int top, const Display& display) {
    std::vector<std::uint32_t> expected(pictureWidth * pictureHeight);
    renderDisplay(display, expected);
    int mismatches = 0;
    std::string first;
    for (int row = 0; row < pictureHeight; ++row) {
        const int y = top + windowLineOf(row);
        for (int x = 0; x < pictureWidth; ++x) {
            const std::uint32_t want = expected[static_cast<std::size_t>(row * pictureWidth + x)];
            const std::uint32_t got = shot.at(left + x, y);
            if (got != want && mismatches++ == 0) {
                first = "source " + std::to_string(x) + "," + std::to_string(row) + ": got " +
                        std::to_string(got) + ", want " + std::to_string(want);
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "first mismatch at " << first;
}

class WindowPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        ZQ_REQUIRE_DISPLAY();
        // Nearest neighbour: each source pixel shows whole, to be read back.
        frontEnd.emplace(1, false, Scaling::Nearest);
    }

    test::XwdImage show(const Display& display) {
        frontEnd->present(display);
        test::pump(*frontEnd, 150ms);
        return test::captureWindow(frontEnd->window());
    }

    std::optional<SdlFrontEnd> frontEnd;
};

TEST_F(WindowPicture, WindowIsTitledAndSixFortyByFourEighty) {
    EXPECT_STREQ(SDL_GetWindowTitle(frontEnd->window()), "ZELTORAQUIMBAVEST");
    const test::XwdImage shot = show(textDisplay());
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
}

TEST_F(WindowPicture, TheTitleNamesTheKeysOfTheScreenWhileTheProgramWaits) {
    struct Case {
        ScreenNotes notes;
        const char* title;
    };
    const Case cases[] = {
        {{std::vector<std::string>{"space"}, "Espai: atura la fletxa", "ESTIMACIÓ DE LA MITJANA"},
         "ZELTORAQUIMBAVEST — Espai: atura la fletxa"},
        {{std::vector<std::string>{"left", "right", "home"}, "← →: mou la fletxa, Inici: comprova",
          ""},
         "ZELTORAQUIMBAVEST — ← →: mou la fletxa, Inici: comprova"},
        {{std::nullopt, "", ""}, "ZELTORAQUIMBAVEST"},
    };
    for (const Case& c : cases) {
        frontEnd->screenChanged(c.notes);
        EXPECT_STREQ(SDL_GetWindowTitle(frontEnd->window()), c.title);
    }
}

TEST_F(WindowPicture, TextModeShowsTheAdapterPicture) {
    const Display display = textDisplay();
    const test::XwdImage shot = show(display);
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    expectShowsPicture(shot, 0, 0, display);
}

TEST_F(WindowPicture, GraphicsModeOneShowsTheAdapterPicture) {
    const Display display = graphicsDisplay();
    const test::XwdImage shot = show(display);
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    expectShowsPicture(shot, 0, 0, display);
}

TEST_F(WindowPicture, ResizedWindowKeepsFourByThreeInsideTheBorderColour) {
    const Display display = textDisplay();
    struct Case {
        int width;
        int height;
        int left;
        int top;
    };
    for (const Case c : {Case{800, 480, 80, 0}, Case{640, 600, 0, 60}}) {
        SDL_SetWindowSize(frontEnd->window(), c.width, c.height);
        const test::XwdImage shot = show(display);
        ASSERT_EQ(shot.width, c.width);
        ASSERT_EQ(shot.height, c.height);
        expectShowsPicture(shot, c.left, c.top, display);
        int outside = 0;
        int wrong = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const bool inPicture =
                    x >= c.left && x < c.left + 640 && y >= c.top && y < c.top + 480;
                if (!inPicture) {
                    ++outside;
                    wrong += shot.at(x, y) == textColourRgb[4] ? 0 : 1;
                }
            }
        }
        EXPECT_GT(outside, 0);
        EXPECT_EQ(wrong, 0) << c.width << "x" << c.height << ": border not in the border colour";
    }
}

TEST_F(WindowPicture, TextCursorBlinksAsAnUnderline) {
    Display display = textDisplay();
    display.text.setCell(5, 10, TextCell{' ', 14, 1});
    display.cursor = Cursor{5, 10, true};
    frontEnd->present(display);
    // Source rows 38 and 39 are lines 6 and 7 of the cell in row 5.
    const int left = 9 * 8;
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 8; ++i) {
        test::pump(*frontEnd, 130ms);
        const test::XwdImage shot = test::captureWindow(frontEnd->window());
        for (const int row : {38, 39}) {
            for (int x = left; x < left + 8; ++x) {
                seen.insert(shot.at(x, windowLineOf(row)));
            }
        }
        // The rows above the underline never change.
        EXPECT_EQ(shot.at(left, windowLineOf(37)), textColourRgb[1]);
    }
    // Yellow underline when on, the cell's blue background when off.
    EXPECT_EQ(seen, (std::set<std::uint32_t>{textColourRgb[14], textColourRgb[1]}));
}

} // namespace
} // namespace zq
