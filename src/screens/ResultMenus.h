#pragma once

#include "chart/ArrowSprite.h"
#include "chart/ChartSaveBuffer.h"
#include "chart/GlyphFont.h"
#include "model/DistributionStats.h"
#include "model/PupilEvents.h"
#include "model/TargetChoice.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// Where the main cycle goes on after the result menus (ending the program
// leaves by quitProgram instead).
enum class NextStep { OtherParameter, NewCase };

struct AcceptedEstimate {
    Machine& machine;
    const LessonSettings& lesson;
    const GlyphFont& font;
    const ArrowSprite& arrow;
    ChartSaveBuffer& chartSave;
    const DistributionStats& stats;
    TargetChoice& choice;
    int& passNumber;
    float arrowColumn;
    PupilEvents& events;
};

// Marks the accepted estimate on the chart, pauses, then runs the result menu
// (or the closing menu when the other parameter was already shown). For the
// other parameter it has already blanked the heading row and the success
// message, swapped the target, set passNumber to 2 and otherDisplay to 5; for a
// new case it has set the resting text screen.
NextStep showAcceptedEstimate(const AcceptedEstimate& accepted);

} // namespace zq
