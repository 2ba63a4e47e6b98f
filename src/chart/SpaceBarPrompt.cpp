#include "chart/SpaceBarPrompt.h"

#include "chart/ChartLayout.h"
#include "chart/GraphicText.h"

namespace zq {

void waitForSpaceBar(Machine& machine, const GlyphFont& font) {
    drawGraphicText(machine, font, "Premeu l'espaiador", 120, messageLineTop, 3);
    // Every other key is read and dropped, so none is left pending afterwards.
    while (machine.readKey() != " ") {
    }
    clearMessageLine(machine.graphics());
}

} // namespace zq
