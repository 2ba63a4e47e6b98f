// The teacher's report in the browser page: a program of its own, which the
// page loads only when it is asked for a report, so that the pupil's program
// stays small. The log's text in, the report's page out.

#include "report/ClassLog.h"
#include "report/ReportHtml.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

// The report of the log (UTF-8) as the report command makes it for a log file
// of the given name, which names the pupil of a session without one; a text
// the caller frees, or null when there is no memory for it.
extern "C" EMSCRIPTEN_KEEPALIVE char* zq_report_html(const char* logText, const char* logName) {
    const zq::LogText log{logName, logText};
    const std::string html = zq::reportHtml(zq::readClassLog(std::span(&log, 1)));
    auto* copy = static_cast<char*>(std::malloc(html.size() + 1));
    if (copy != nullptr) {
        std::memcpy(copy, html.c_str(), html.size() + 1);
    }
    return copy;
}
