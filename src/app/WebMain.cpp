// The program in a browser page: the same start-up and cycle of cases as on
// the PC, on the canvas front end. When it ends, the page offers to start it
// again, as one would run it again at the DOS prompt; each run is a session
// of the page's log. It speaks the page's language: the one the page wants
// at its start, and from each new case on the one the page wants then.

#include "app/Program.h"
#include "app/WebLanguage.h"
#include "app/WebLog.h"
#include "platform/web/WebFrontEnd.h"

int main() {
    zq::WebFrontEnd frontEnd;
    for (;;) {
        // No seed: each run draws its random cases from the clock.
        zq::RunOptions run;
        run.lesson.language = zq::pageLanguage().value_or(zq::Language::ca);
        zq::tellProgramLanguage(run.lesson.language);
        run.languageWish = [] {
            const std::optional<zq::Language> wish = zq::pageLanguage();
            if (wish) {
                zq::tellProgramLanguage(*wish);
            }
            return wish;
        };
        zq::runProgram(frontEnd, zq::startWebSession(frontEnd), run);
        frontEnd.waitForRestart();
    }
}
