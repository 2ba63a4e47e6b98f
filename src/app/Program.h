#pragma once

#include "app/ProgramState.h"
#include "model/PupilEvents.h"
#include "platform/Machine.h"

namespace zq {

// Start-up, once: random seed, glyph font, fill tiles, F10, the resting text
// screen, F9, then the title and instructions.
void startUp(Machine& machine, PupilEvents& events, ProgramState& state);

// The cycle of cases. It returns only by the ProgramQuit exception of F10 or
// of the result menus' end options.
[[noreturn]] void runMainCycle(Machine& machine, PupilEvents& events, ProgramState& state);

} // namespace zq
