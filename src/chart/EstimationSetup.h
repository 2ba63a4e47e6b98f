#pragma once

#include "chart/ArrowSprite.h"
#include "chart/GlyphFont.h"
#include "model/TargetChoice.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// Draws the target's heading ("ESTIMACIÓ DE LA MITJANA"), builds the arrow from
// its outline and captures it (holding the arrow alone), removes it again, and
// draws the readout box and the stop prompt.
ArrowSprite prepareEstimation(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
                              EstimateTarget target);

} // namespace zq
