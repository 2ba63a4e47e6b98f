#pragma once

#include "chart/ArrowSprite.h"
#include "chart/ChartSaveBuffer.h"
#include "chart/GlyphFont.h"
#include "feedback/AreaTiles.h"
#include "model/DistributionStats.h"
#include "model/FrequencyTable.h"
#include "model/PupilEvents.h"
#include "model/TargetChoice.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// Everything one estimation reads.
struct Estimation {
    Machine& machine;
    const LessonSettings& lesson;
    const GlyphFont& font;
    const ArrowSprite& arrow;
    const FrequencyTable& table;
    const DistributionStats& stats;
    const AreaTiles& tiles;
    ChartSaveBuffer& chartSave;
    PupilEvents& events;
    EstimateTarget target;
    int passNumber;
    float parameterValue; // the value being estimated, as the program holds it
};

// Judges the estimate at arrowColumn with the balance (mean) or the vessels
// (median), and while it is not accepted lets the pupil move the arrow and ask
// again with HOME. Returns once an estimate is accepted; arrowColumn holds it.
// Every check is reported to the events once it is judged, before the balance
// or the vessels show it.
void judgeUntilAccepted(const Estimation& estimation, float& arrowColumn);

} // namespace zq
