// The program in a browser page: the same start-up and cycle of cases as on
// the PC, on the canvas front end. When it ends, the page offers to start it
// again, as one would run it again at the DOS prompt.

#include "app/Program.h"
#include "platform/web/WebFrontEnd.h"

int main() {
    zq::WebFrontEnd frontEnd;
    zq::NoPupilEvents events;
    for (;;) {
        // No seed: each run draws its random cases from the clock.
        zq::runProgram(frontEnd, events);
        frontEnd.waitForRestart();
    }
}
