#pragma once

#include "chart/GlyphFont.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// The bottom-line pause of the chart screen: "Premeu l'espaiador" until the
// space bar; every other key is dropped; the message line is left black.
void waitForSpaceBar(Machine& machine, const LessonSettings& lesson, const GlyphFont& font);

} // namespace zq
