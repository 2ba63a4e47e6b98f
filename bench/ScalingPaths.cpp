// The scaling of the picture to the screen, sharp and by nearest neighbour: a
// wholly new picture, and the areas a step of the sweep changed.

#include "BenchFrontEnds.h"
#include "BenchScene.h"

#include "estimate/ArrowSweep.h"
#include "platform/FrameScaler.h"
#include "platform/ScreenImage.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace zq::bench {
namespace {

// Arguments: the picture's width and height on screen, and 1 for sharp.
FrameScaler scalerFor(const benchmark::State& state) {
    return FrameScaler(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                       state.range(2) != 0 ? Scaling::Sharp : Scaling::Nearest);
}

void scaleWholePicture(benchmark::State& state) {
    BenchFrontEnd logic;
    BenchScene scene(logic);
    ScreenImage image;
    captureDisplay(scene.machine.display(), image);
    const FrameScaler scaler = scalerFor(state);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(scaler.width() * scaler.height()));
    for (auto _ : state) {
        scaler.draw(image.picture, ScaledArea{0, 0, scaler.width(), scaler.height()}, out,
                    scaler.width());
        benchmark::DoNotOptimize(out.data());
    }
}

// The arrow's step in the middle of the axis and its readout, as the window
// finds them changed.
void scaleSweepStep(benchmark::State& state) {
    BenchFrontEnd logic;
    BenchScene scene(logic);
    ScreenImage image;
    captureDisplay(scene.machine.display(), image);
    GraphicsScreen& screen = scene.machine.graphics();
    constexpr float column = 150;
    screen.putImage(Point{column, arrowTop}, scene.arrow.image);
    showEstimateReadout(scene.machine, scene.font, (column - 25.0f) / 24.0f);
    const std::vector<FrameArea> areas = captureChanges(scene.machine.display(), image);
    const FrameScaler scaler = scalerFor(state);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(scaler.width() * scaler.height()));
    for (auto _ : state) {
        for (const FrameArea& area : areas) {
            scaler.draw(image.picture, scaler.scaledArea(area), out, scaler.width());
        }
        benchmark::DoNotOptimize(out.data());
    }
}

// The window's 640x480, the browser's picture on a 1366x768 screen, a full
// HD screen's 4:3; sharp and nearest.
void screenSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"width", "height", "sharp"});
    for (const int sharp : {1, 0}) {
        for (const auto& [width, height] : {std::pair{640, 480}, {1024, 768}, {1440, 1080}}) {
            b->Args({width, height, sharp});
        }
    }
}

BENCHMARK(scaleWholePicture)->Apply(screenSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(scaleSweepStep)->Apply(screenSizes)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zq::bench
