#pragma once

#include "chart/ChartSaveBuffer.h"
#include "chart/GlyphFont.h"
#include "feedback/AreaTiles.h"
#include "model/FrequencyTable.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// The areas of the chart left and right of the arrow, and the filling levels of
// the two vessels that show them.
struct MedianLevels {
    float estimate = 0;    // E
    int estimateClass = 0; // K
    float leftArea = 0;    // L
    float rightArea = 0;   // R
    float leftLevel = 0;   // HL, 0..114
    float rightLevel = 0;  // HR, 0..114
};

MedianLevels medianLevels(const FrequencyTable& table, float arrowColumn);

// The verdict: equal levels. On a tall bar one pixel of the arrow can move the
// levels past each other, so that no column gives equal levels; then the
// columns where they differ least are the pupil's best and are accepted.
bool medianAccepted(const FrequencyTable& table, float arrowColumn);

// Hatches the chart left and right of the arrow, then shows the two vessels,
// each stage until the space bar; restores the chart exactly and returns
// whether the levels were equal (the estimate accepted).
bool checkMedianEstimate(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
                         const FrequencyTable& table, const AreaTiles& tiles,
                         ChartSaveBuffer& chartSave, float arrowColumn);

} // namespace zq
