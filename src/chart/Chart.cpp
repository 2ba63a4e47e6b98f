#include "chart/Chart.h"

#include "chart/ChartWords.h"
#include "chart/GraphicText.h"

#include <array>
#include <string>

namespace zq {
namespace {

constexpr int axisLabelY = 145;
constexpr int tickBottom = 156;
constexpr float rulerLeft = 294;

// Each axis label sits centred on its long tick; the 4, whose glyph is a pixel
// wider, and the two-glyph 10 start further left.
constexpr std::array<int, 10> axisLabelX = {51, 75, 99, 122, 147, 171, 195, 219, 243, 265};

float valueX(float v) {
    return 24 * v + 28;
}

void drawTick(GraphicsScreen& screen, float v, int top) {
    const float x = valueX(v);
    screen.drawLine(Point{x, tickBottom}, Point{x, static_cast<float>(top)}, 2);
}

} // namespace

void drawChart(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
               const FrequencyTable& table) {
    machine.setMode(1);
    machine.selectPalette();
    GraphicsScreen& screen = machine.graphics();

    screen.fillBox(Point{42, 144}, Point{280, 156}, 1);
    for (int i = 1; i <= 10; ++i) {
        // White on the cyan strip shows magenta.
        drawGraphicText(machine, font, std::to_string(i),
                        static_cast<float>(axisLabelX[static_cast<std::size_t>(i - 1)]), axisLabelY,
                        3);
    }
    for (int j = 0; j <= 18; ++j) {
        drawTick(screen, 1.0f + 0.5f * static_cast<float>(j), 153);
    }
    for (int j = 0; j <= 17; ++j) {
        drawTick(screen, 1.25f + 0.5f * static_cast<float>(j), 155);
    }

    // One unit of frequency is 8 pixels, so a bar's top is level with the ruler
    // notch of its frequency; the bars stand on the strip.
    for (int i = 1; i <= 10; ++i) {
        const float f = table[i];
        if (f > 0) {
            const auto fi = static_cast<float>(i);
            screen.fillBox(Point{24 * fi + 18, 143}, Point{24 * fi + 40, 144 - 8 * f}, 2);
        }
    }

    screen.fillBox(Point{rulerLeft, 144}, Point{308, 16}, 3);
    for (int k = 1; k <= 15; ++k) {
        const auto y = static_cast<float>(144 - 8 * k);
        screen.drawLine(Point{rulerLeft, y}, Offset{2, 0}, 0);
    }
    for (int k = 1; k <= 15; ++k) {
        // White on the white ruler shows black.
        drawGraphicText(machine, font, std::to_string(k), k < 10 ? 301.0f : 298.0f,
                        static_cast<float>(140 - 8 * k), 3);
    }
    setChartWords(machine, ChartPart::bars, barWords(lesson, table));
}

} // namespace zq
