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
// with the screen cleared to light grey on blue and the cursor hidden. A
// lesson in another language that the wish gives while one of them waits is
// taken at once: that screen is drawn again in it (the title's wait starts
// again), and the lesson is left as taken.
void showTitleAndInstructions(Machine& machine, LessonSettings& lesson, const LessonWish& wish);

// The same for a lesson that no other can replace.
inline void showTitleAndInstructions(Machine& machine, LessonSettings lesson) {
    showTitleAndInstructions(machine, lesson, {});
}

} // namespace zq
