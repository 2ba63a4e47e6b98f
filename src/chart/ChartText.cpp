#include "chart/ChartText.h"

#include "chart/GraphicText.h"

#include <string>

namespace zq {

void drawChartText(Machine& machine, const LessonSettings& lesson, const GlyphFont& font, TextId id,
                   ChartPart part, Point at, int colour) {
    const Catalogue& texts = lesson.texts();
    drawGraphicText(machine, font, texts.text(id), at.x, at.y, colour);
    setChartWords(machine, part, std::string(texts.words(id)));
}

} // namespace zq
