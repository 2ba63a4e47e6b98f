#pragma once
// Example 12 of the prepared distributions (frequencies 1 to 10) on the chart
// screen, ready for the sweep of the mean: what the hot paths work on.

#include "chart/Chart.h"
#include "chart/EstimationSetup.h"
#include "chart/GlyphFont.h"
#include "model/DistributionStats.h"
#include "model/FrequencyTable.h"
#include "model/TargetChoice.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq::bench {

inline FrequencyTable exampleTwelve() {
    return FrequencyTable{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
}

struct BenchScene {
    explicit BenchScene(FrontEnd& frontEnd)
        : machine(frontEnd, 1), font(buildGlyphFont(machine)), table(exampleTwelve()),
          stats(computeStats(table)) {
        drawChart(machine, lesson, font, table);
        arrow = prepareEstimation(machine, lesson, font, EstimateTarget::Mean);
    }

    Machine machine;
    LessonSettings lesson; // Catalan
    GlyphFont font;
    FrequencyTable table;
    DistributionStats stats;
    ArrowSprite arrow;
};

// The positions of one whole pass of the sweep: 50..264.
inline constexpr long sweepPositions = 215;

} // namespace zq::bench
