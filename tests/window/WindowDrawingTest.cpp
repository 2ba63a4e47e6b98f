// How the window gets its picture: without any GL where GL could only draw on
// the processor, and, whether it draws the picture itself or through a
// renderer, showing exactly the adapter's picture (or its sharp scaling)
// after any number of small changes, resizes included.

#include "ProgramWindow.h"

#include "platform/Palette.h"
#include "platform/VisualBell.h"
#include "platform/sdl/PictureScaler.h"
#include "platform/sdl/WindowLayout.h"

#include <dirent.h>

#include <optional>

namespace zq {
namespace {

using namespace std::chrono_literals;

int threadCount() {
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            count += entry->d_name[0] != '.' ? 1 : 0;
        }
        closedir(tasks);
    }
    return count;
}

TEST(WindowDrawing, VirtualServerGetsNoGlAndNoRendererThreads) {
    ZQ_REQUIRE_DISPLAY();
    const int threadsBefore = threadCount();
    SdlFrontEnd frontEnd(1, false);
    // A GL renderer would have made the window anew for GL, and a software GL
    // starts a thread for every core.
    EXPECT_EQ(SDL_GetWindowFlags(frontEnd.window()) & SDL_WINDOW_OPENGL, 0u);
    EXPECT_EQ(SDL_GetRenderer(frontEnd.window()), nullptr);
    EXPECT_LE(threadCount(), threadsBefore + 1);
}

// Restores a hint when the test is done with it.
class ScopedHint {
  public:
    ScopedHint(const char* name, const char* value) : name_(name) {
        if (const char* old = SDL_GetHint(name)) {
            saved_ = old;
        }
        if (value != nullptr) {
            SDL_SetHint(name, value);
        }
    }
    ~ScopedHint() {
        if (saved_) {
            SDL_SetHint(name_, saved_->c_str());
        } else {
            SDL_ResetHint(name_);
        }
    }
    ScopedHint(const ScopedHint&) = delete;
    ScopedHint& operator=(const ScopedHint&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

test::Picture adapterPicture(const Display& display) {
    test::Picture picture;
    renderDisplay(display, picture.pixels);
    return picture;
}

// The arrow's steps along the axis and the readout changing beside them, as
// the sweep draws them, then a new picture in another mode.
class WindowDrawingPaths : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { ZQ_REQUIRE_DISPLAY(); }

    static Display chartStrip() {
        Display display;
        display.mode = DisplayMode::Graphics1;
        display.graphics.reset(1);
        display.graphics.drawLine(Point{0, 145}, Point{319, 150}, 1, LineKind::FilledBox);
        display.graphics.drawLine(Point{4, 149}, Point{34, 162}, 2, LineKind::Box);
        return display;
    }

    static Display textScreen() {
        Display text;
        text.mode = DisplayMode::Text;
        text.text.fill(TextCell{'#', 14, 1});
        text.border = 4;
        return text;
    }

    // The window at the size, after forty small changes; what it then shows.
    static test::XwdImage sweepAt(SdlFrontEnd& frontEnd, Display& display, int width, int height) {
        // Wholly on the screen, or xwd reads only the part that is.
        SDL_SetWindowPosition(frontEnd.window(), 0, 0);
        SDL_SetWindowSize(frontEnd.window(), width, height);
        for (int column = 50; column < 90; ++column) {
            const auto c = static_cast<float>(column);
            display.graphics.drawLine(Point{c, 157}, Offset{6, 10}, 2, LineKind::FilledBox);
            display.graphics.drawLine(Point{10, 152}, Point{30, 159}, column % 4,
                                      LineKind::FilledBox);
            frontEnd.present(display);
            display.graphics.drawLine(Point{c, 157}, Offset{6, 10}, 0, LineKind::FilledBox);
        }
        return show(frontEnd, display);
    }

    static test::XwdImage show(SdlFrontEnd& frontEnd, const Display& display) {
        frontEnd.present(display);
        test::pump(frontEnd, 150ms);
        return test::captureWindow(frontEnd.window());
    }
};

TEST_P(WindowDrawingPaths, ManySmallChangesAndResizesShowExactlyThePicture) {
    const ScopedHint renderer(SDL_HINT_RENDER_DRIVER, GetParam());
    SdlFrontEnd frontEnd(1, false, Scaling::Nearest);
    EXPECT_EQ(SDL_GetRenderer(frontEnd.window()) == nullptr, GetParam() == nullptr);
    Display display = chartStrip();
    struct Size {
        int width;
        int height;
        test::Placement placement;
    };
    for (const Size size : {Size{640, 480, {0, 0, 640, 480}}, Size{1000, 500, {167, 0, 666, 500}},
                            Size{700, 700, {0, 87, 700, 525}}}) {
        const test::XwdImage shot = sweepAt(frontEnd, display, size.width, size.height);
        ASSERT_EQ(shot.width, size.width);
        ASSERT_EQ(shot.height, size.height);
        const test::Difference d =
            test::difference(test::samplePicture(shot, size.placement), adapterPicture(display));
        EXPECT_EQ(d.count, 0) << size.width << "x" << size.height << ": " << d.first;
    }
    const Display text = textScreen();
    const test::XwdImage shot = show(frontEnd, text);
    const test::Difference d =
        test::difference(test::samplePicture(shot, {0, 87, 700, 525}), adapterPicture(text));
    EXPECT_EQ(d.count, 0) << "text screen: " << d.first;
    // The border in the border colour, above and below the 4:3 picture.
    EXPECT_EQ(shot.at(350, 40), textColourRgb[4]);
    EXPECT_EQ(shot.at(350, 660), textColourRgb[4]);
}

// The window as the sharp picture of the display drawn whole into it gives it.
std::vector<std::uint32_t> sharpWindow(const Display& display, int width, int height) {
    std::vector<std::uint32_t> frame(
        static_cast<std::size_t>(displayPixelWidth * displayPixelHeight));
    renderDisplay(display, frame);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width * height));
    const PictureScaler scaler(letterbox(width, height), Scaling::Sharp);
    fillBorder(scaler.target(), width, height, borderRgb(display), window, width);
    scaler.draw(frame, scaler.target(), window, width);
    return window;
}

int pixelsOtherThan(const test::XwdImage& shot, const std::vector<std::uint32_t>& expected) {
    int differing = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
        differing += shot.pixels[i] != (expected[i] & 0xFFFFFFu) ? 1 : 0;
    }
    return differing;
}

TEST_P(WindowDrawingPaths, ManySmallChangesAndResizesShowExactlyTheSharpPicture) {
    const ScopedHint renderer(SDL_HINT_RENDER_DRIVER, GetParam());
    SdlFrontEnd frontEnd(1, false, Scaling::Sharp);
    Display display = chartStrip();
    for (const auto& [width, height] : {std::pair{640, 480}, {1000, 500}, {700, 700}}) {
        const test::XwdImage shot = sweepAt(frontEnd, display, width, height);
        ASSERT_EQ(shot.width, width);
        ASSERT_EQ(shot.height, height);
        EXPECT_EQ(pixelsOtherThan(shot, sharpWindow(display, width, height)), 0)
            << width << "x" << height;
    }
    const Display text = textScreen();
    EXPECT_EQ(pixelsOtherThan(show(frontEnd, text), sharpWindow(text, 700, 700)), 0)
        << "text screen";
}

TEST_P(WindowDrawingPaths, ABeepFlashesTheBandsAroundThePictureAndThenPutsItBack) {
    const ScopedHint renderer(SDL_HINT_RENDER_DRIVER, GetParam());
    SdlFrontEnd frontEnd(1, false, Scaling::Sharp);
    Display text;
    text.mode = DisplayMode::Text;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const auto fg = static_cast<std::uint8_t>(column % 16);
            text.text.setCell(row, column, TextCell{'#', fg, static_cast<std::uint8_t>(row % 8)});
        }
    }
    text.border = 4;
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{800, 480}}) {
        SDL_SetWindowPosition(frontEnd.window(), 0, 0);
        SDL_SetWindowSize(frontEnd.window(), width, height);
        frontEnd.present(text);
        test::pump(frontEnd, 150ms);
        const test::XwdImage before = test::captureWindow(frontEnd.window());
        ASSERT_EQ(before.width, width);
        frontEnd.beep();
        // The window is drawn only while the front end is pumped: between
        // pumps it shows what the last one drew.
        test::pump(frontEnd, 5ms);
        const test::XwdImage flash = test::captureWindow(frontEnd.window());
        const auto bands = bellBands(width, height);
        const auto inBand = [&](int x, int y) {
            return std::any_of(bands.begin(), bands.end(), [&](const PictureRect& b) {
                return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
            });
        };
        int lit = 0;
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (inBand(x, y)) {
                    ++lit;
                    wrong += flash.at(x, y) == bellFlashRgb ? 0 : 1;
                } else {
                    wrong += flash.at(x, y) == before.at(x, y) ? 0 : 1;
                }
            }
        }
        EXPECT_GT(lit, 2 * (width + height) * 4) << width << "x" << height;
        EXPECT_EQ(wrong, 0) << width << "x" << height
                            << ": not just the bands in the bell's colour";
        // A quarter second later the window is as before, border colour and all.
        test::pump(frontEnd, 250ms);
        const test::XwdImage after = test::captureWindow(frontEnd.window());
        EXPECT_EQ(after.pixels, before.pixels) << width << "x" << height;
    }
}

// nullptr: the program's own choice; "software": through SDL's renderer.
INSTANTIATE_TEST_SUITE_P(Paths, WindowDrawingPaths, ::testing::Values(nullptr, "software"),
                         [](const auto& info) {
                             return std::string(info.param == nullptr ? "DrawnItself"
                                                                      : "SoftwareRenderer");
                         });

} // namespace
} // namespace zq
