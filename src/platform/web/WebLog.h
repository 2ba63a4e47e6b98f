#pragma once
// The page's log of the pupil's work: every run of the program since the page
// was opened, each a session, kept in memory as the log file would hold them.
// The page saves it and shows its report through the functions exported
// below.

#include "app/MemoryLog.h"
#include "platform/FrontEnd.h"

namespace zq {

// Starts the log's session for a run of the program on the front end's clock.
// Its start line waits for the run's first event (the pupil's first case,
// mostly), so that the pupil may type their name on the first screens.
PupilEvents& startWebSession(FrontEnd& frontEnd);

} // namespace zq

extern "C" {
// The log's whole text, UTF-8 and ended by a NUL; valid until the next call.
const char* zq_web_log_text();
// The teacher's report of the log, one HTML page, as for a log file of the
// given name (which names the pupil of a session without a name); valid until
// the next call.
const char* zq_web_log_report(const char* logName);
}
