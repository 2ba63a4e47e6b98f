#pragma once
// F9 and F10 act at every moment after start-up: F9 abandons the case, F10 ends
// the program. Both leave by an exception, so that whatever was in progress
// (a menu, an entry, the sweep, an illustration) is unwound and never resumes.

#include "model/PupilEvents.h"
#include "platform/Machine.h"

namespace zq {

// Thrown by abandonCase; the main cycle turns it into a new case.
struct CaseAbandoned {};
// Thrown by quitProgram; main() turns it into exit status 0.
struct ProgramQuit {};

// Clears the screen, whichever mode, enters the text mode and abandons the case.
[[noreturn]] void abandonCase(Machine& machine, PupilEvents& events);

// Leaves an empty 80x25 text screen, light grey on black, and ends the program.
[[noreturn]] void quitProgram(Machine& machine, PupilEvents& events);

} // namespace zq
