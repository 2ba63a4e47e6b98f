#include "app/WebLog.h"

#include "app/MemoryLog.h"
#include "app/PupilName.h"
#include "platform/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <array>
#include <string>

namespace zq {
namespace {

// The page asks for the log from outside any call of the program: its one log
// is reached through here. The page keeps each line in the browser's storage
// as it is written, so that a reload or a closed tab loses none.
MemoryLog& pageLog() {
    static MemoryLog log([](const std::string& line) { zq_web_log_line(line.c_str()); });
    return log;
}

// A text the page gives, or nothing when it is longer than the capacity.
template <std::size_t Capacity, typename Take> std::optional<std::string> pageText(Take take) {
    std::array<char, Capacity> buffer{};
    const int length = take(buffer.data(), static_cast<int>(buffer.size()));
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// The name in the page's field, if it is one the log takes, as --pupil would.
std::optional<std::string> pupilName() {
    // Room for the longest name the log takes, in the longest UTF-8.
    const std::optional<std::string> name = pageText<4 * longestPupilName + 2>(zq_web_pupil_name);
    if (name && name->empty()) {
        return std::nullopt;
    }
    const auto problem = name ? pupilNameProblem(*name)
                              : "the pupil's name is longer than " +
                                    std::to_string(longestPupilName) + " characters";
    if (problem) {
        zq_web_warn(("the log names no pupil: " + *problem).c_str());
        return std::nullopt;
    }
    return name;
}

} // namespace

PupilEvents& startWebSession(FrontEnd& frontEnd) {
    // The page's own clock and time zone give the start's local time.
    std::string started = pageText<40>(zq_web_local_time).value_or("");
    return pageLog().newSession([&frontEnd] { return frontEnd.now(); },
                                [started = std::move(started)] {
                                    return LogSession{started, ZQ_VERSION, pupilName()};
                                });
}

} // namespace zq

extern "C" EMSCRIPTEN_KEEPALIVE const char* zq_web_log_text() {
    return zq::pageLog().text().c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void zq_web_log_clear() {
    zq::pageLog().clear();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* zq_web_pupil_name_fault() {
    const auto name = zq::pageText<4 * zq::longestPupilName + 2>(zq_web_pupil_name);
    if (!name) {
        return zq::pupilNameFaultKey(zq::PupilNameFault::TooLong);
    }
    if (name->empty()) {
        return "";
    }
    const auto fault = zq::pupilNameFault(*name);
    return fault ? zq::pupilNameFaultKey(*fault) : "";
}
