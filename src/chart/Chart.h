#pragma once

#include "chart/GlyphFont.h"
#include "model/FrequencyTable.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// Enters the four-colour mode and draws the axis strip with its labels and
// ticks, the bars and the frequency ruler.
void drawChart(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
               const FrequencyTable& table);

} // namespace zq
