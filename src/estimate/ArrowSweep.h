#pragma once

#include "chart/ArrowSprite.h"
#include "chart/GlyphFont.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

#include <chrono>
#include <string>

namespace zq {

// On a real clock one step of the sweep lasts this long: a pass of the 215
// positions takes about 5 s.
inline constexpr std::chrono::microseconds sweepStepTime{25000};

// v rounded half up to hundredths, always with two decimals: 1.04, 1.00, 10.00.
std::string estimateText(float v);

// Clears the readout box and writes the value in it.
void showEstimateReadout(Machine& machine, const GlyphFont& font, float v);

// Sweeps the arrow along the axis until the space bar stops it; returns the
// column of its tip, where the arrow stays drawn with its readout.
float sweepArrow(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
                 const ArrowSprite& arrow);

} // namespace zq
