#pragma once
// A text of the catalogue on the chart: drawn in the glyph font in the lesson's
// language, and put into the words of the screen as it reads there.

#include "chart/ChartWords.h"
#include "chart/GlyphFont.h"
#include "platform/GraphicsScreen.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// Draws the text with its top left cell at `at` (see drawGraphicText) and sets
// `part` to its words.
void drawChartText(Machine& machine, const LessonSettings& lesson, const GlyphFont& font, TextId id,
                   ChartPart part, Point at, int colour);

} // namespace zq
