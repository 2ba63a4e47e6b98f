#include "chart/SpaceBarPrompt.h"

#include "chart/GraphicText.h"

namespace zq {

void waitForSpaceBar(Machine& machine, const GlyphFont& font) {
    drawGraphicText(machine, font, "Premeu l'espaiador", 120, 191, 3);
    // Every other key is read and dropped, so none is left pending afterwards.
    while (machine.readKey() != " ") {
    }
    // The whole message line, whatever else was written on it.
    machine.graphics().drawLine(Point{0, 191}, Point{639, 199}, 0, LineKind::FilledBox);
}

} // namespace zq
