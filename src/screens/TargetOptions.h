#pragma once

#include "chart/GlyphFont.h"
#include "model/DistributionStats.h"
#include "model/TargetChoice.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// The options screen: mean or median, and whether to show the other parameter
// meanwhile. Returns with the text screen cleared and the cursor visible; a
// lesson fixed to one target shows no screen and never shows the other.
TargetChoice chooseTargetOptions(Machine& machine, const LessonSettings& lesson,
                                 const DistributionStats& stats);

// The magenta marker of the other parameter below the axis, with its label
// otherName=value.
void drawOtherParameterMarker(Machine& machine, const GlyphFont& font,
                              const DistributionStats& stats, const TargetChoice& choice);

} // namespace zq
