#pragma once

#include "chart/ArrowSprite.h"
#include "chart/GlyphFont.h"
#include "model/FrequencyTable.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

// The balance for an estimate of the mean, as numbers: the beam's ends in the
// frame at the top left of the chart (8 pixels a unit of X, level on row 34).
struct BalanceGeometry {
    float estimate = 0;  // E
    float tiltAngle = 0; // A, radians; positive turns the right end down
    float maxTilt = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // y1, y2 rounded to whole rows
    bool level() const { return y1 == y2; }
};

BalanceGeometry balanceGeometry(float mean, float arrowColumn);

// Draws the balance, waits for the space bar, restores the frame area exactly,
// and returns whether the beam was level (the estimate accepted).
bool checkMeanEstimate(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
                       const ArrowSprite& arrow, const FrequencyTable& table, float mean,
                       float arrowColumn);

} // namespace zq
