#include "chart/SpaceBarPrompt.h"

#include "chart/ChartWords.h"
#include "chart/ChartLayout.h"
#include "chart/GraphicText.h"

namespace zq {

void waitForSpaceBar(Machine& machine, const GlyphFont& font) {
    constexpr const char* prompt = "Premeu l'espaiador";
    drawGraphicText(machine, font, prompt, 120, messageLineTop, 3);
    setChartWords(machine, ChartPart::message, prompt);
    machine.expectKeys({"space"}, "Espai: continua");
    // Every other key is read and dropped, so none is left pending afterwards.
    while (machine.readKey() != " ") {
    }
    clearMessageLine(machine.graphics());
    setChartWords(machine, ChartPart::message, {});
}

} // namespace zq
