#pragma once

#include "platform/Machine.h"
#include "texts/LessonSettings.h"

#include <chrono>

namespace zq {

// The title screen waits at most 10000 polls for a key; on a real clock each
// poll lasts a millisecond, so the title stays about 10 s.
inline constexpr int titlePolls = 10000;
inline constexpr std::chrono::microseconds titlePollTime{1000};

// The title screen with the credits, then the four instruction pages; returns
// with the screen cleared to light grey on blue and the cursor hidden.
void showTitleAndInstructions(Machine& machine, const LessonSettings& lesson);

} // namespace zq
