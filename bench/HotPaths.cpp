// The program logic's hot paths, without any front end's cost: the sweep's
// step, the heading, the chart, the two flood fills and the two illustrations.

#include "BenchFrontEnds.h"
#include "BenchScene.h"

#include "chart/ChartSaveBuffer.h"
#include "chart/GraphicText.h"
#include "estimate/ArrowSweep.h"
#include "feedback/AreaTiles.h"
#include "feedback/BalanceCheck.h"
#include "feedback/MedianCheck.h"

#include <benchmark/benchmark.h>

namespace zq::bench {
namespace {

// The tip where the pupil of the README's road stops the arrow.
constexpr float stoppedTip = 190;

// One iteration is a whole pass of the sweep, stopped by the space bar at its
// last position; per_step is the time of one of its 215 steps (put, readout,
// paced poll, erase).
void sweepStep(benchmark::State& state) {
    BenchFrontEnd frontEnd(BenchKeys(std::nullopt, sweepPositions));
    BenchScene scene(frontEnd);
    for (auto _ : state) {
        const float tip = sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
        // The stopped arrow stays drawn; the next pass starts without it.
        scene.machine.graphics().putImage(Point{tip - 3.0f, arrowTop}, scene.arrow.image);
    }
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations() * sweepPositions),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(sweepStep)->Unit(benchmark::kMicrosecond);

void headingText(benchmark::State& state) {
    BenchFrontEnd frontEnd;
    BenchScene scene(frontEnd);
    for (auto _ : state) {
        // Exclusive-or: every other iteration takes the heading away again.
        drawGraphicText(scene.machine, scene.font, "ESTIMACI\x99 DE LA MITJANA", 100, 0, 2);
    }
}
BENCHMARK(headingText)->Unit(benchmark::kMicrosecond);

void chart(benchmark::State& state) {
    BenchFrontEnd frontEnd;
    BenchScene scene(frontEnd);
    for (auto _ : state) {
        drawChart(scene.machine, scene.lesson, scene.font, scene.table);
    }
}
BENCHMARK(chart)->Unit(benchmark::kMicrosecond);

// The readout's fill, which wipes the previous value inside the box's outline.
void floodFillReadout(benchmark::State& state) {
    BenchFrontEnd frontEnd;
    BenchScene scene(frontEnd);
    showEstimateReadout(scene.machine, scene.font, estimateValue(stoppedTip));
    for (auto _ : state) {
        scene.machine.graphics().floodFill(Point{30, 155}, 0, 2);
    }
}
BENCHMARK(floodFillReadout)->Unit(benchmark::kMicrosecond);

// The hatching of the tallest bar (value 10), closed in by black as the
// median's illustration closes it.
void floodFillTileBar(benchmark::State& state) {
    BenchFrontEnd frontEnd;
    BenchScene scene(frontEnd);
    GraphicsScreen& screen = scene.machine.graphics();
    screen.drawLine(Point{0, 144}, Point{319, 144}, 0);
    const AreaTiles tiles = buildAreaTiles();
    for (auto _ : state) {
        screen.floodFillTile(Point{260, 140}, tiles.left, 0);
    }
}
BENCHMARK(floodFillTileBar)->Unit(benchmark::kMicrosecond);

// The whole median illustration: hatching, vessels, restoring the chart; each
// of its two waits finds the space bar at its first poll.
void medianIllustration(benchmark::State& state) {
    BenchFrontEnd frontEnd(BenchKeys(KeyEvent::key(" ")));
    BenchScene scene(frontEnd);
    const AreaTiles tiles = buildAreaTiles();
    ChartSaveBuffer chartSave{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(checkMedianEstimate(scene.machine, scene.lesson, scene.font,
                                                     scene.table, tiles, chartSave, stoppedTip));
    }
}
BENCHMARK(medianIllustration)->Unit(benchmark::kMicrosecond);

// The balance for the mean, its wait passed at the first poll.
void balanceIllustration(benchmark::State& state) {
    BenchFrontEnd frontEnd(BenchKeys(KeyEvent::key(" ")));
    BenchScene scene(frontEnd);
    for (auto _ : state) {
        benchmark::DoNotOptimize(checkMeanEstimate(scene.machine, scene.lesson, scene.font,
                                                   scene.arrow, scene.table, scene.stats.mean,
                                                   stoppedTip));
    }
}
BENCHMARK(balanceIllustration)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zq::bench
