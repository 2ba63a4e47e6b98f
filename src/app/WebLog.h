#pragma once
// The page's log of the pupil's work: every run of the program since the page
// was opened, each a session, kept in memory as a log file would hold them.
// The page takes its text through zq_web_log_text, to save it or to make its
// report.

#include "model/PupilEvents.h"
#include "platform/FrontEnd.h"

namespace zq {

// Starts the log's session for a run of the program on the front end's clock.
// Its start line waits for the run's first event (mostly the pupil's first
// case), so that the pupil may type their name on the first screens.
PupilEvents& startWebSession(FrontEnd& frontEnd);

} // namespace zq

extern "C" {
// The log's whole text, UTF-8 and ended by a NUL; valid until the program's
// next event.
const char* zq_web_log_text();
}
