#pragma once
// What the illustrations show, in words.

#include "feedback/BalanceCheck.h"
#include "feedback/MedianCheck.h"
#include "texts/LessonSettings.h"

#include <string>

namespace zq {

// Which way the beam leans, or that it is level.
std::string balanceWords(const LessonSettings& lesson, const BalanceGeometry& balance);

// The chart split at the arrow, its two sides hatched.
std::string hatchingWords(const LessonSettings& lesson);

// Which vessel stands higher, or that both stand level.
std::string vesselWords(const LessonSettings& lesson, const MedianLevels& levels);

} // namespace zq
