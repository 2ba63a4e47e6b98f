#pragma once

#include "chart/ArrowSprite.h"
#include "chart/GlyphFont.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

namespace zq {

inline constexpr float leftmostArrowColumn = 52;   // value 1
inline constexpr float rightmostArrowColumn = 268; // value 10

// The hint line on the bottom rows: keys to move the arrow and to check again.
void showAdjustPrompt(Machine& machine, const LessonSettings& lesson, const GlyphFont& font);

// Moves the arrow one pixel (d = -1 or +1), held within 52..268, and updates
// the readout.
void moveArrow(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
               const ArrowSprite& arrow, float& arrowColumn, int d);

// Lets the pupil move the arrow with the cursor keys until HOME asks for a new
// check; returns with the bottom strip cleared.
void adjustArrow(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
                 const ArrowSprite& arrow, float& arrowColumn);

} // namespace zq
