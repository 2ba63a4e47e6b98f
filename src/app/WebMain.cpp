// The program in a browser page: the same start-up and cycle of cases as on
// the PC, on the canvas front end. When it ends, the page offers to start it
// again, as one would run it again at the DOS prompt; each run is a session
// of the page's log. It speaks the page's language: the one the page wants
// at its start, and the one it wants then from each new case on, or at once
// on the title and instruction pages, which wait for any key. A teacher's
// set the page carries takes the prepared examples' place for every run.

#include "app/Program.h"
#include "app/WebExampleSet.h"
#include "app/WebLanguage.h"
#include "app/WebLog.h"
#include "platform/web/WebFrontEnd.h"

int main() {
    zq::WebFrontEnd frontEnd;
    zq::PageLessons lessons;
    zq::Language shown = zq::Language::ca;
    const std::optional<zq::ExampleSet> examples = zq::pageExampleSet();
    for (;;) {
        // No seed: each run draws its random cases from the clock.
        zq::RunOptions run;
        run.lesson = lessons.wanted().value_or(zq::LessonSettings{});
        if (examples) {
            run.lesson.examples = &*examples;
            run.lesson.choices = examples->choices;
        }
        shown = run.lesson.language;
        zq::tellProgramLanguage(shown);
        run.lessonWish = [&lessons, &shown] {
            std::optional<zq::LessonSettings> wish = lessons.wanted();
            if (wish && wish->language != shown) {
                shown = wish->language;
                zq::tellProgramLanguage(shown);
            }
            return wish;
        };
        zq::runProgram(frontEnd,
                       zq::startWebSession(
                           frontEnd, [&shown] { return shown; },
                           examples ? std::optional(examples->title) : std::nullopt),
                       run);
        frontEnd.waitForRestart();
    }
}
