#include "platform/web/WebLog.h"

#include "app/PupilName.h"
#include "platform/web/WebPage.h"
#include "report/ClassLog.h"
#include "report/ReportHtml.h"

#include <emscripten/emscripten.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

namespace zq {
namespace {

// The page's calls come from outside any call of the program, so the page's
// one log is reached through here.
struct PageLog {
    MemoryLog log;
    std::string report;
};

PageLog& pageLog() {
    static PageLog page;
    return page;
}

// The name in the page's field, if it is one the log takes (as --pupil would).
std::optional<std::string> pupilName() {
    std::array<char, 4 * longestPupilName + 2> buffer{};
    const int length = zq_web_pupil_name(buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0) {
        return std::nullopt;
    }
    if (static_cast<std::size_t>(length) >= buffer.size()) {
        std::fprintf(stderr, "zeltoraquimbavest: the pupil's name is longer than %d characters; "
                             "the log names no pupil\n",
                     longestPupilName);
        return std::nullopt;
    }
    std::string name(buffer.data(), static_cast<std::size_t>(length));
    if (const auto problem = pupilNameProblem(name)) {
        std::fprintf(stderr, "zeltoraquimbavest: %s; the log names no pupil\n", problem->c_str());
        return std::nullopt;
    }
    return name;
}

} // namespace

PupilEvents& startWebSession(FrontEnd& frontEnd) {
    const std::time_t started =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    return pageLog().log.newSession([&frontEnd] { return frontEnd.now(); },
                                    [started] {
                                        return LogSession{isoLocalTime(started), ZQ_VERSION,
                                                          pupilName()};
                                    });
}

} // namespace zq

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* zq_web_log_text() {
    return zq::pageLog().log.text().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zq_web_log_report(const char* logName) {
    zq::PageLog& page = zq::pageLog();
    const zq::LogText log{logName, page.log.text()};
    page.report = zq::reportHtml(zq::readClassLog(std::span(&log, 1)));
    return page.report.c_str();
}
}
