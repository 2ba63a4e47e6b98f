#pragma once
// The page's log of the pupil's work: every run of the program since the page
// was opened, each a session, kept in memory as a log file would hold them.
// Each line goes to the page as it is written (zq_web_log_line), which keeps
// the log in the browser's storage, saves it and makes its report.

#include "model/PupilEvents.h"
#include "platform/FrontEnd.h"
#include "texts/Language.h"

#include <functional>
#include <optional>
#include <string>

namespace zq {

// Starts the log's session for a run of the program on the front end's clock.
// Its start line waits for the run's first event (mostly the pupil's first
// case), so that the pupil may type their name on the first screens; it
// names the language the program then speaks (shownLanguage), and the title
// of the teacher's set the run takes, where it takes one.
PupilEvents& startWebSession(FrontEnd& frontEnd, std::function<Language()> shownLanguage,
                             std::optional<std::string> exampleSet);

} // namespace zq

extern "C" {
// The log's whole text, UTF-8 and ended by a NUL; valid until the program's
// next event.
const char* zq_web_log_text();
// Forgets the log's lines: the page's log starts afresh, at the next case.
void zq_web_log_clear();
// What is wrong with the name in the page's field for the log, as
// pupilNameFaultKey names it, or "" when the log takes it (or it is empty).
const char* zq_web_pupil_name_fault();
}
