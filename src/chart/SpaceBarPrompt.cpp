#include "chart/SpaceBarPrompt.h"

#include "chart/ChartWords.h"
#include "chart/GraphicText.h"

namespace zq {

void waitForSpaceBar(Machine& machine, const GlyphFont& font) {
    constexpr const char* prompt = "Premeu l'espaiador";
    drawGraphicText(machine, font, prompt, 120, 191, 3);
    setChartWords(machine, ChartPart::message, prompt);
    machine.expectKeys({"space"}, "Espai: continua");
    // Every other key is read and dropped, so none is left pending afterwards.
    while (machine.readKey() != " ") {
    }
    // The whole message line, whatever else was written on it.
    machine.graphics().drawLine(Point{0, 191}, Point{639, 199}, 0, LineKind::FilledBox);
    setChartWords(machine, ChartPart::message, {});
}

} // namespace zq
