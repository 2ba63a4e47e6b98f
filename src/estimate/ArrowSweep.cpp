#include "estimate/ArrowSweep.h"

#include "chart/ChartLayout.h"
#include "chart/ChartWords.h"
#include "chart/GraphicText.h"
#include "estimate/ReadoutWords.h"

#include <cmath>
#include <string>

namespace zq {
namespace {

// The sprite's left column at the two ends of a pass; the tip is 3 further right.
constexpr float firstSweepColumn = 50;
constexpr float lastSweepColumn = 264;

} // namespace

std::string estimateText(float v) {
    const float hundredths = std::floor(100.0f * v + 0.5f);
    const auto h = static_cast<long>(hundredths);
    const long whole = h / 100;
    const long cents = h % 100;
    return std::to_string(whole) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

void showEstimateReadout(Machine& machine, const GlyphFont& font, float v) {
    // The box's colour-2 outline holds the fill, which wipes the previous value.
    machine.graphics().floodFill(readoutBlank, 0, 2);
    drawGraphicText(machine, font, estimateText(v), readoutTextAt.x, readoutTextAt.y, 3);
}

float sweepArrow(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
                 const ArrowSprite& arrow) {
    GraphicsScreen& screen = machine.graphics();
    float c = firstSweepColumn;
    // The readout is put into words once the arrow stops, not at every step.
    machine.expectKeys({"space"}, std::string(lesson.texts().words(TextId::chart_keys_stop)));
    for (;;) {
        screen.putImage(Point{c, arrowTop}, arrow.image);
        showEstimateReadout(machine, font, (c - 25.0f) / 24.0f);
        // Draw, readout, poll, erase: the arrow is on the screen while the key
        // is read, so it stops exactly where the pupil saw it.
        machine.pace(sweepStepTime);
        if (machine.readKey() == " ") {
            break;
        }
        screen.putImage(Point{c, arrowTop}, arrow.image);
        c += 1.0f;
        if (c > lastSweepColumn) {
            c = firstSweepColumn; // it never travels back: a new pass starts at the left
        }
    }
    clearMessageLine(screen);
    setChartWords(machine, ChartPart::message, {});
    setChartWords(machine, ChartPart::readout, readoutWords(lesson, c + 3.0f));
    return c + 3.0f;
}

} // namespace zq
