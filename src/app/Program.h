#pragma once
// The program from its start to quitProgram, on whatever front end shows it:
// the one way every front end, test and fuzzer runs it.

#include "app/ProgramState.h"
#include "model/PupilEvents.h"
#include "platform/FrontEnd.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace zq {

// How a run is set up besides its front end and the sink of the pupil's
// events. Every field may be left as it is: a plain run.
struct RunOptions {
    // Seeds the random generator instead of the clock.
    std::optional<std::uint64_t> seed;
    // Called once, before start-up, with the run's machine and shared records;
    // both live until runProgram returns. A front end that reports the program
    // state (the headless state:FILE) takes them here.
    std::function<void(const Machine&, const ProgramState&)> watchState;
    // Told of each new set of the screen's keys and words, as the front end is
    // (the --describe lines on standard output).
    std::function<void(const ScreenNotes&)> screenNotes;
    // The lesson's settings at the start: the language shown, the teacher's set
    // and what it fixes.
    LessonSettings lesson;
    // Asked at each new case and on the title and instruction pages: the
    // lesson's settings from then on (another language), or none to keep them.
    LessonWish lessonWish;
};

// Start-up (random seed, glyph font, fill tiles, F10, the resting text screen,
// F9, the title and instructions), then the cycle of cases, until quitProgram;
// then the front end is shown the last picture. It returns only then: any other
// exception, such as a front end's own, passes through. A display lost on the
// way (DisplayLost) is logged as the end of the lesson first; one lost only
// for the last picture changes nothing.
void runProgram(FrontEnd& frontEnd, PupilEvents& events, const RunOptions& options = {});

} // namespace zq
