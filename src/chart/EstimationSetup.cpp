#include "chart/EstimationSetup.h"

#include "chart/ChartLayout.h"
#include "chart/ChartText.h"

#include <array>

namespace zq {
namespace {

// The arrow's shape, top to bottom: its tip, the head, the shaft.
constexpr std::array<const char*, 11> arrowShape = {
    "...#...", "..###..", "..###..", ".#####.", ".#####.", "#######",
    "..###..", "..###..", "..###..", "..###..", "..###..",
};

constexpr float buildLeft = 45;
constexpr std::size_t imageHeader = 4;
constexpr std::size_t imageRowBytes = 2; // 7 pixels of 2 bits, padded

// Clears every pixel of the captured image that is not part of the arrow. The
// building area is black but for at most the head of an accepted estimate's
// marker; without this, the removing put would erase that head and every later
// put of the arrow would carry its pixels along the axis.
void keepArrowOnly(ArrowSprite& arrow) {
    for (std::size_t row = 0; row < arrowShape.size(); ++row) {
        for (std::size_t column = 0; column < 7; ++column) {
            if (arrowShape[row][column] != '#') {
                auto& byte = arrow.image[imageHeader + row * imageRowBytes + column / 4];
                const auto shift = static_cast<unsigned>(6 - 2 * (column % 4));
                byte = static_cast<std::uint8_t>(byte & ~(3u << shift));
            }
        }
    }
}

} // namespace

ArrowSprite prepareEstimation(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
                              EstimateTarget target) {
    const TextId heading =
        target == EstimateTarget::Mean ? TextId::chart_heading_mean : TextId::chart_heading_median;
    drawChartText(machine, lesson, font, heading, ChartPart::heading, Point{100, 0}, 2);

    // The arrow is drawn from its outline and filled, so that its slanted sides
    // come from the line rule of the adapter.
    GraphicsScreen& screen = machine.graphics();
    screen.drawLine(Point{48, arrowTop}, Point{45, 162}, 2);
    for (const Point p : {Point{47, 162}, Point{47, 167}, Point{49, 167}, Point{49, 162},
                          Point{51, 162}, Point{48, arrowTop}}) {
        screen.drawLine(std::nullopt, p, 2);
    }
    screen.floodFill(Point{48, 159}, 2, 2);

    ArrowSprite arrow;
    screen.getImage(Point{buildLeft, arrowTop}, Point{51, 167}, arrow.image);
    keepArrowOnly(arrow);
    screen.putImage(Point{buildLeft, arrowTop}, arrow.image);

    screen.drawBox(readoutBox.topLeft, readoutBox.bottomRight, 2);
    drawChartText(machine, lesson, font, TextId::chart_prompt_stop, ChartPart::message,
                  Point{104, messageLineTop}, 3);
    return arrow;
}

} // namespace zq
