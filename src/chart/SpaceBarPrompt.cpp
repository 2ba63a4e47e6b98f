#include "chart/SpaceBarPrompt.h"

#include "chart/ChartLayout.h"
#include "chart/ChartText.h"

#include <string>

namespace zq {

void waitForSpaceBar(Machine& machine, const LessonSettings& lesson, const GlyphFont& font) {
    drawChartText(machine, lesson, font, TextId::chart_prompt_continue, ChartPart::message,
                  Point{120, messageLineTop}, 3);
    machine.expectKeys({"space"}, std::string(lesson.texts().words(TextId::chart_keys_continue)));
    // Every other key is read and dropped, so none is left pending afterwards.
    while (machine.readKey() != " ") {
    }
    clearMessageLine(machine.graphics());
    setChartWords(machine, ChartPart::message, {});
}

} // namespace zq
