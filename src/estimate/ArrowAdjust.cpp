#include "estimate/ArrowAdjust.h"

#include "chart/ChartLayout.h"
#include "chart/ChartWords.h"
#include "chart/GraphicText.h"
#include "estimate/ArrowSweep.h"
#include "estimate/ReadoutWords.h"
#include "model/DistributionStats.h"

#include <algorithm>
#include <string>

namespace zq {
namespace {

constexpr int scanLeft = 75;
constexpr int scanRight = 77;
constexpr int scanHome = 71;

// Three strokes from the tip: the two sides of the head and the shaft.
void drawHintArrow(GraphicsScreen& screen, Point tip, std::initializer_list<Point> ends) {
    for (const Point end : ends) {
        screen.drawLine(tip, end, 3);
    }
}

} // namespace

void showAdjustPrompt(Machine& machine, const GlyphFont& font) {
    GraphicsScreen& screen = machine.graphics();
    drawGraphicText(machine, font, "F9,F10 = Acabar", 20, messageLineTop, 2);
    drawHintArrow(screen, Point{100, 195}, {Point{103, 198}, Point{103, 192}, Point{109, 195}});
    drawGraphicText(machine, font, "esquerra", 114, messageLineTop, 3);
    drawHintArrow(screen, Point{170, 195}, {Point{167, 198}, Point{167, 192}, Point{161, 195}});
    // "comprovació", the ó as code 162 of the display's code page.
    drawGraphicText(machine, font, "dreta       HOME = comprovaci\xA2", 174, messageLineTop, 3);
    setChartWords(machine, ChartPart::message, "F9,F10 = Acabar esquerra dreta HOME = comprovació");
}

void moveArrow(Machine& machine, const GlyphFont& font, const ArrowSprite& arrow,
               float& arrowColumn, int d) {
    GraphicsScreen& screen = machine.graphics();
    screen.putImage(Point{arrowColumn - 3.0f, arrowTop}, arrow.image);
    arrowColumn =
        std::clamp(arrowColumn + static_cast<float>(d), leftmostArrowColumn, rightmostArrowColumn);
    screen.putImage(Point{arrowColumn - 3.0f, arrowTop}, arrow.image);
    showEstimateReadout(machine, font, estimateValue(arrowColumn));
    setChartWords(machine, ChartPart::readout, readoutWords(arrowColumn));
}

void adjustArrow(Machine& machine, const GlyphFont& font, const ArrowSprite& arrow,
                 float& arrowColumn) {
    showAdjustPrompt(machine, font);
    machine.expectKeys({"left", "right", "home"}, "← →: mou la fletxa, Inici: comprova");
    for (;;) {
        const std::string key = machine.readKey();
        // Only extended keys count, and only by their scan code: letters, the
        // space bar and Enter do nothing here.
        if (key.size() < 2) {
            continue;
        }
        const int scan = static_cast<unsigned char>(key.back());
        if (scan == scanLeft) {
            moveArrow(machine, font, arrow, arrowColumn, -1);
        } else if (scan == scanRight) {
            moveArrow(machine, font, arrow, arrowColumn, +1);
        } else if (scan == scanHome) {
            break;
        }
    }
    clearMessageLine(machine.graphics());
    setChartWords(machine, ChartPart::message, {});
}

} // namespace zq
