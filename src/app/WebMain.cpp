// The program in a browser page: the same start-up and cycle of cases as on
// the PC, on the canvas front end. When it ends, the page offers to start it
// again, as one would run it again at the DOS prompt; each run is a session
// of the page's log.

#include "app/Program.h"
#include "app/WebLog.h"
#include "platform/web/WebFrontEnd.h"

int main() {
    zq::WebFrontEnd frontEnd;
    for (;;) {
        // No seed: each run draws its random cases from the clock.
        zq::runProgram(frontEnd, zq::startWebSession(frontEnd));
        frontEnd.waitForRestart();
    }
}
