// The teacher's report in the browser page: a program of its own, which the
// page loads only when it is asked for a report, so that the pupil's program
// stays small. The log's text in, the report's page or workbook out.

#include "report/ClassLog.h"
#include "report/ReportHtml.h"
#include "report/ReportXlsx.h"

#include <emscripten/emscripten.h>

#include <cstdint>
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

// The workbook of the log (.xlsx), made like the report's page: its size in
// 4 bytes (little-endian, WebAssembly's order) and then its bytes, a block the
// caller frees; null when there is no memory for it.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned char* zq_report_xlsx(const char* logText,
                                                              const char* logName) {
    const zq::LogText log{logName, logText};
    const std::string workbook = zq::reportXlsx(zq::readClassLog(std::span(&log, 1)));
    const auto size = static_cast<std::uint32_t>(workbook.size());
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof size + workbook.size()));
    if (block != nullptr) {
        std::memcpy(block, &size, sizeof size);
        std::memcpy(block + sizeof size, workbook.data(), workbook.size());
    }
    return block;
}
