#include "screens/FunctionKeyHandlers.h"

namespace zq {

void abandonCase(Machine& machine, PupilEvents& events) {
    machine.clearScreen();
    machine.setTextMode();
    events.caseAbandoned();
    throw CaseAbandoned{};
}

void quitProgram(Machine& machine, PupilEvents& events) {
    machine.setTextMode();
    machine.setTextColours(7, 0, 0);
    machine.clearScreen();
    // No poll follows: the front end learns here that nothing waits any more.
    machine.publishScreenNotes();
    events.programQuit();
    throw ProgramQuit{};
}

} // namespace zq
