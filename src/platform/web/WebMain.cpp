// The program in a browser page: the same start-up and cycle of cases as on
// the PC, on the canvas front end. When it ends, the page offers to start it
// again, as one would run it again at the DOS prompt; each run is a session
// of the page's log.

#include "app/Program.h"
#include "app/ProgramState.h"
#include "platform/Machine.h"
#include "platform/web/WebFrontEnd.h"
#include "platform/web/WebLog.h"
#include "screens/FunctionKeyHandlers.h"

namespace {

void runProgram(zq::WebFrontEnd& frontEnd) {
    zq::PupilEvents& events = zq::startWebSession(frontEnd);
    // No seed: each run draws its random cases from the clock.
    zq::Machine machine(frontEnd);
    zq::ProgramState state;
    try {
        zq::startUp(machine, events, state);
        zq::runMainCycle(machine, events, state);
    } catch (const zq::ProgramQuit&) {
        frontEnd.showFinalPicture(machine.display());
    }
}

} // namespace

int main() {
    zq::WebFrontEnd frontEnd;
    for (;;) {
        runProgram(frontEnd);
        frontEnd.waitForRestart();
    }
}
