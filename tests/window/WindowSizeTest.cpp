// Without --scale the window opens at the largest whole multiple of 640x480
// that fits, with its frame, in the desktop's usable area; --scale N keeps its
// size. The program shows its picture sharp unless told otherwise.

#include "ProgramWindow.h"

#include "platform/Palette.h"
#include "platform/sdl/WindowSize.h"
#include "support/AreaSampling.h"

namespace zq {
namespace {

using namespace std::chrono_literals;

TEST(WindowSize, LargestWholeMultipleThatFitsWithItsBorders) {
    struct Case {
        const char* desktop;
        int usableWidth;
        int usableHeight;
        WindowBorders borders;
        int expected;
    };
    const Case cases[] = {
        {"1920x1080 with a 40-pixel panel", 1920, 1040, usualBorders, 2},
        {"1920x1080 without a frame or panel", 1920, 1080, {}, 2},
        {"1366x768 laptop", 1366, 728, usualBorders, 1},
        {"1280x1024, the title bar too tall for 960", 1280, 984, usualBorders, 1},
        {"1280x1024 without a frame", 1280, 1024, {}, 2},
        {"2560x1440", 2560, 1400, usualBorders, 2},
        {"3840x2160", 3840, 2120, usualBorders, 4},
        {"the side borders just too wide", 1287, 1200, usualBorders, 1},
        {"the side borders just fit", 1288, 1200, usualBorders, 2},
        {"a tall frame", 1920, 1080, {130, 0, 0, 0}, 1},
        {"smaller than the base size", 320, 240, usualBorders, 1},
        {"no usable area at all", 0, 0, usualBorders, 1},
        {"a wall of screens, at most the largest scale", 15360, 8640, usualBorders, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(largestFittingScale(c.usableWidth, c.usableHeight, c.borders, 8), c.expected)
            << c.desktop;
    }
}

class WindowOpening : public ::testing::Test {
  protected:
    void SetUp() override { ZQ_REQUIRE_DISPLAY(); }
};

TEST_F(WindowOpening, WithoutAScaleTheWindowTakesTheLargestFittingMultiple) {
    SdlFrontEnd frontEnd(std::nullopt, false);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(frontEnd.window()), &usable), 0);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(frontEnd.window(), &width, &height);
    const int n = width / 640;
    EXPECT_EQ(width, 640 * n);
    EXPECT_EQ(height, 480 * n);
    // The frame of a window not yet shown is not known: a usual one is
    // allowed for.
    EXPECT_EQ(n, largestFittingScale(usable.w, usable.h, usualBorders, 8));
    if (usable.w == 1920 && usable.h == 1080) {
        // The tests' own virtual screen.
        EXPECT_EQ(width, 1280);
    }
    frontEnd.present(Display{});
    test::pump(frontEnd, 100ms);
    const test::XwdImage shot = test::captureWindow(frontEnd.window());
    EXPECT_EQ(shot.width, width);
    EXPECT_EQ(shot.height, height);
}

TEST_F(WindowOpening, AScaleGivesItsOwnMultiple) {
    for (const int scale : {1, 2}) {
        SdlFrontEnd frontEnd(scale, false);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(frontEnd.window(), &width, &height);
        EXPECT_EQ(width, 640 * scale);
        EXPECT_EQ(height, 480 * scale);
    }
}

// The title screen in the program's own window, at its own size, against the
// headless picture scaled by area, worked out plainly.
TEST_F(WindowOpening, TheProgramShowsTheSharpPictureByDefault) {
    const test::Picture expected = test::headlessPicture("");
    test::ProgramWindow program({}, {}, true);
    program.window();
    std::this_thread::sleep_for(500ms);
    const test::XwdImage shot = program.capture();
    const test::Placement p = test::placementIn(shot);
    ASSERT_GE(p.width, 640);
    const std::vector<test::Coverage> columns = test::coverages(640, p.width);
    const std::vector<test::Coverage> rows = test::coverages(200, p.height);
    const auto inCursorCell = [&](int x, int y) {
        if (!expected.cursorCell) {
            return false;
        }
        const test::Coverage& across = columns[static_cast<std::size_t>(x)];
        const test::Coverage& down = rows[static_cast<std::size_t>(y)];
        const int cellX = (expected.cursorCell->second - 1) * 8;
        const int cellY = (expected.cursorCell->first - 1) * 8;
        return across.first + static_cast<int>(across.shares.size()) > cellX &&
               across.first < cellX + 8 &&
               down.first + static_cast<int>(down.shares.size()) > cellY && down.first < cellY + 8;
    };
    int differing = 0;
    int blends = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (inCursorCell(x, y)) {
                continue;
            }
            const std::uint32_t shown = shot.at(p.x + x, p.y + y);
            const auto average =
                test::areaAverage(expected.pixels, columns[static_cast<std::size_t>(x)],
                                  rows[static_cast<std::size_t>(y)]);
            differing += test::byteError(shown, average) > 1.5 ? 1 : 0;
            blends +=
                std::find(textColourRgb.begin(), textColourRgb.end(), shown) == textColourRgb.end()
                    ? 1
                    : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << p.width << "x" << p.height;
    // Not the nearest-neighbour picture: the edges of the letters are blends.
    EXPECT_GT(blends, 0);
    program.close();
    EXPECT_EQ(program.waitForExit(5s), 0) << program.output();
}

} // namespace
} // namespace zq
