#pragma once
// A chart on the four-colour screen, ready for the estimation: the font, the
// distribution, the chart and the captured arrow, driven by a key script. For
// the tests of the sweep, the moves and the two illustrations.

#include "chart/Chart.h"
#include "chart/EstimationSetup.h"
#include "chart/GlyphFont.h"
#include "model/DistributionStats.h"
#include "model/FrequencyTable.h"
#include "model/TargetChoice.h"
#include "support/ScriptedMachine.h"
#include "texts/LessonSettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zq::test {

inline FrequencyTable tableOf(std::array<float, 10> f) {
    return FrequencyTable{f};
}

struct ChartScene {
    explicit ChartScene(std::string_view script, std::array<float, 10> frequencies,
                        EstimateTarget target = EstimateTarget::Mean, LessonSettings settings = {})
        : scripted(script), machine(scripted.machine), lesson(settings),
          font(buildGlyphFont(machine)), table(tableOf(frequencies)), stats(computeStats(table)) {
        drawChart(machine, lesson, font, table);
        arrow = prepareEstimation(machine, lesson, font, target);
    }

    GraphicsScreen& screen() { return machine.graphics(); }
    long polls() const { return scripted.frontEnd.pollCount(); }
    bool scriptFinished() const { return scripted.frontEnd.scriptFinished(); }

    ScriptedMachine scripted;
    Machine& machine;
    LessonSettings lesson;
    GlyphFont font;
    FrequencyTable table;
    DistributionStats stats;
    ArrowSprite arrow;
};

// The colours of a rectangle of the screen, row by row.
inline std::vector<int> pixelsOf(const Machine& machine, int left, int top, int right, int bottom) {
    std::vector<int> pixels;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            pixels.push_back(pixelAt(machine, x, y));
        }
    }
    return pixels;
}

inline std::vector<int> wholeScreen(const Machine& machine) {
    return pixelsOf(machine, 0, 0, 319, 199);
}

// The positions (as "x,y") where two whole-screen pictures differ.
inline std::vector<std::string> differences(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<std::string> where;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) {
            where.push_back(std::to_string(i % 320) + "," + std::to_string(i / 320));
        }
    }
    return where;
}

// Whether the inside of the readout box shows exactly this text in white from
// (12,152), and nothing else.
inline bool readoutShows(const Machine& machine, const GlyphFont& font, std::string_view text) {
    std::array<std::array<int, 29>, 12> expected{};
    int cellX = 12;
    for (const char c : text) {
        const auto& rows = font.glyphs[static_cast<std::uint8_t>(c)];
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 4; ++column) {
                if (((rows[static_cast<std::size_t>(row)] >> (6 - 2 * column)) & 3) != 0) {
                    expected[static_cast<std::size_t>(152 + row - 150)]
                            [static_cast<std::size_t>(cellX + column - 5)] = 3;
                }
            }
        }
        cellX += 4;
    }
    for (int y = 150; y <= 161; ++y) {
        for (int x = 5; x <= 33; ++x) {
            if (pixelAt(machine, x, y) !=
                expected[static_cast<std::size_t>(y - 150)][static_cast<std::size_t>(x - 5)]) {
                return false;
            }
        }
    }
    return true;
}

// The arrow's shape with its tip at (tip, 157): '#' where it is lit.
inline constexpr std::array<const char*, 11> arrowRows = {
    "...#...", "..###..", "..###..", ".#####.", ".#####.", "#######",
    "..###..", "..###..", "..###..", "..###..", "..###..",
};

// Whether the arrow's lit pixels show colour 2 with the tip at column tip and
// the pixels beside its tip and head are black (nothing else lay there).
inline bool arrowShownAt(const Machine& machine, int tip) {
    for (int row = 0; row < 11; ++row) {
        for (int column = 0; column < 7; ++column) {
            const bool lit = arrowRows[static_cast<std::size_t>(row)][column] == '#';
            if (pixelAt(machine, tip - 3 + column, 157 + row) != (lit ? 2 : 0)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace zq::test
