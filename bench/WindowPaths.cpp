// The same paths shown in the window: the sweep's step with the present of its
// changed frame, and the present of a wholly new picture. They need an X
// display (bench/measure-figures.sh starts a virtual one).

#include "BenchFrontEnds.h"
#include "BenchScene.h"

#include "estimate/ArrowSweep.h"
#include "platform/ScreenImage.h"
#include "platform/sdl/SdlFrontEnd.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

namespace zq::bench {
namespace {

std::optional<SdlFrontEnd> openWindow(benchmark::State& state, Scaling scaling = Scaling::Sharp) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no X display");
        return std::nullopt;
    }
    return std::optional<SdlFrontEnd>(std::in_place, 1, false, scaling);
}

// As the sweep in the headless front end, with every step's frame presented
// in the window and its events taken in.
void windowSweepStep(benchmark::State& state) {
    std::optional<SdlFrontEnd> window = openWindow(state);
    if (!window) {
        return;
    }
    UnpacedFrontEnd frontEnd(*window, BenchKeys(std::nullopt, sweepPositions));
    BenchScene scene(frontEnd);
    for (auto _ : state) {
        const float tip = sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
        scene.machine.graphics().putImage(Point{tip - 3.0f, arrowTop}, scene.arrow.image);
    }
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations() * sweepPositions),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(windowSweepStep)->Unit(benchmark::kMicrosecond);

// The window's share of a step before anything is drawn: finding what the
// step changed in the picture (no display needed).
void windowCaptureStep(benchmark::State& state) {
    BenchFrontEnd logic;
    BenchScene scene(logic);
    ScreenImage image;
    captureDisplay(scene.machine.display(), image);
    GraphicsScreen& screen = scene.machine.graphics();
    float c = 50;
    for (auto _ : state) {
        screen.putImage(Point{c, arrowTop}, scene.arrow.image);
        showEstimateReadout(scene.machine, scene.font, (c - 25.0f) / 24.0f);
        benchmark::DoNotOptimize(captureChanges(scene.machine.display(), image));
        screen.putImage(Point{c, arrowTop}, scene.arrow.image);
        c = c < 264 ? c + 1 : 50;
    }
}
BENCHMARK(windowCaptureStep)->Unit(benchmark::kMicrosecond);

// The worst case of a present: every pixel changed (the text screen and the
// chart in turn). Argument: 1 for the sharp picture, 0 for nearest neighbour.
void windowPresentNewPicture(benchmark::State& state) {
    std::optional<SdlFrontEnd> window =
        openWindow(state, state.range(0) != 0 ? Scaling::Sharp : Scaling::Nearest);
    if (!window) {
        return;
    }
    BenchFrontEnd logic;
    BenchScene scene(logic);
    Display text;
    text.mode = DisplayMode::Text;
    text.text.fill(TextCell{'#', 14, 1});
    text.border = 1;
    bool chartShown = false;
    for (auto _ : state) {
        chartShown = !chartShown;
        window->present(chartShown ? scene.machine.display() : text);
    }
}
BENCHMARK(windowPresentNewPicture)->ArgName("sharp")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zq::bench
