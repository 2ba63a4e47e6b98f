#include "feedback/MedianCheck.h"

#include "chart/ChartLayout.h"
#include "chart/ChartWords.h"
#include "chart/SpaceBarPrompt.h"
#include "feedback/VerdictWords.h"
#include "model/DistributionStats.h"

#include <algorithm>
#include <cmath>

namespace zq {
namespace {

constexpr float sampleRow = 140; // lies in every bar of frequency 1 or more
constexpr float vesselBottom = 135;
constexpr float vesselTop = 20;
constexpr float fullLevel = 114; // one row under the tops of the walls

// Pixels of filling height per unit of area. Two pixels a unit show the areas
// most plainly, but a vessel holds only 114 rows: with a larger total both
// vessels would overflow near the middle, and every estimate there would pass.
// So a larger total is scaled down until half of it just fills a vessel.
float pixelsPerUnitOfArea(float total) {
    return total <= fullLevel ? 2.0f : 2.0f * fullLevel / total;
}

float level(float scale, float area) {
    return std::min(std::floor(scale * area + 0.5f), fullLevel);
}

void hatchChart(GraphicsScreen& screen, const FrequencyTable& table, const AreaTiles& tiles,
                float arrowColumn, int estimateClass) {
    // The cut runs three times as high as the bar under the tip, so it splits
    // that bar from its foot to its top; above the bar it runs over black.
    screen.drawLine(Point{arrowColumn, 144}, Offset{0, -24.0f * table[estimateClass]}, 0);
    // With the strip's top row black every bar, and each part of the split bar,
    // is closed in by black.
    screen.drawLine(Point{0, 144}, Point{319, 144}, 0);

    // Column 24k + 20 is the third column of the bar of value k.
    for (float c = 20; c <= arrowColumn; c += 24) {
        if (screen.pointColour(Point{c, sampleRow}) == 2) {
            screen.floodFillTile(Point{c, sampleRow}, tiles.left, 0);
        }
    }
    const float rightOfCut = arrowColumn + 2.0f;
    if (screen.pointColour(Point{rightOfCut, sampleRow}) == 2) {
        screen.floodFillTile(Point{rightOfCut, sampleRow}, tiles.right, 0);
    }
    // Column 24k + 40 is the last column of the bar of value k; a part already
    // hatched shows cyan there and is not filled again.
    for (float c = 280; c >= rightOfCut; c -= 24) {
        if (screen.pointColour(Point{c, sampleRow}) == 2) {
            screen.floodFillTile(Point{c, sampleRow}, tiles.right, 0);
        }
    }
}

void drawVessel(GraphicsScreen& screen, float left, float right) {
    screen.drawLine(Point{left, vesselTop}, Point{left, vesselBottom}, 3);
    screen.drawLine(Point{left, vesselBottom}, Point{right, vesselBottom}, 3);
    screen.drawLine(Point{right, vesselBottom}, Point{right, vesselTop}, 3);
}

void drawVessels(GraphicsScreen& screen, const AreaTiles& tiles, const MedianLevels& levels) {
    screen.fillBox(chartArea.topLeft, chartArea.bottomRight, 0);
    drawVessel(screen, 52, 148);
    drawVessel(screen, 172, 268);

    const float leftRow = vesselBottom - levels.leftLevel;
    const float rightRow = vesselBottom - levels.rightLevel;
    screen.drawLine(Point{52, leftRow}, Point{148, leftRow}, 3);
    // The dotted line carries the left level over to the right vessel's wall.
    screen.drawLine(std::nullopt, Point{172, leftRow}, 3, LineKind::Segment, dottedMask);
    screen.drawLine(Point{172, rightRow}, Point{268, rightRow}, 3);

    // A level of 2 or less leaves no row between the line and the bottom worth a
    // fill (or none at all); the line alone shows it.
    if (levels.leftLevel > 2) {
        screen.floodFillTile(Point{95, 134}, tiles.left, 3);
    }
    if (levels.rightLevel > 2) {
        screen.floodFillTile(Point{215, 134}, tiles.right, 3);
    }
}

} // namespace

MedianLevels medianLevels(const FrequencyTable& table, float arrowColumn) {
    MedianLevels m;
    m.estimate = estimateValue(arrowColumn);
    m.estimateClass = static_cast<int>(std::floor(m.estimate + 0.5f));
    const int k = m.estimateClass;
    const auto classValue = static_cast<float>(k);

    // Each bar is one unit of X wide, spread evenly over [k - 0.5, k + 0.5]; the
    // bar under the tip is shared in proportion to where the tip stands in it.
    float left = 0;
    for (int i = 1; i < k; ++i) {
        left += table[i];
    }
    left += table[k] * (m.estimate - classValue + 0.5f);
    float right = table[k] * (classValue - m.estimate + 0.5f);
    for (int i = k + 1; i <= 10; ++i) {
        right += table[i];
    }
    float total = 0;
    for (int i = 1; i <= 10; ++i) {
        total += table[i];
    }

    const float scale = pixelsPerUnitOfArea(total);
    m.leftArea = left;
    m.rightArea = right;
    m.leftLevel = level(scale, left);
    m.rightLevel = level(scale, right);
    return m;
}

bool medianAccepted(const FrequencyTable& table, float arrowColumn) {
    const auto difference = [&](float column) {
        const MedianLevels m = medianLevels(table, column);
        return std::fabs(m.leftLevel - m.rightLevel);
    };
    const float here = difference(arrowColumn);
    if (here == 0) {
        return true;
    }
    float least = here;
    for (float column = 52; column <= 268; column += 1) {
        least = std::min(least, difference(column));
    }
    return least > 0 && here == least;
}

bool checkMedianEstimate(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
                         const FrequencyTable& table, const AreaTiles& tiles,
                         ChartSaveBuffer& chartSave, float arrowColumn) {
    GraphicsScreen& screen = machine.graphics();
    const MedianLevels levels = medianLevels(table, arrowColumn);

    screen.getImage(chartArea.topLeft, chartArea.bottomRight, chartSave);
    hatchChart(screen, table, tiles, arrowColumn, levels.estimateClass);
    setChartWords(machine, ChartPart::illustration, hatchingWords(lesson));
    waitForSpaceBar(machine, lesson, font);

    drawVessels(screen, tiles, levels);
    const UpperChartWords chartUnderVessels = coverUpperChart(machine);
    setChartWords(machine, ChartPart::illustration, vesselWords(lesson, levels));
    waitForSpaceBar(machine, lesson, font);

    // The saved chart is put onto black, so the exclusive-or gives it back
    // exactly: no hatching, and the strip whole again.
    screen.fillBox(chartArea.topLeft, chartArea.bottomRight, 0);
    screen.putImage(chartArea.topLeft, chartSave);
    uncoverUpperChart(machine, chartUnderVessels);
    setChartWords(machine, ChartPart::illustration, {});
    return medianAccepted(table, arrowColumn);
}

} // namespace zq
