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

// The name in the page's field, or nothing when it is longer than any the log
// takes (room for the longest, in the longest UTF-8).
std::optional<std::string> fieldName() {
    return pageText<4 * longestPupilName + 2>(zq_web_pupil_name);
}

// What is wrong with the field's name for the log, as --pupil would find.
std::optional<PupilNameFault> fieldFault(const std::optional<std::string>& name) {
    return name ? pupilNameFault(*name) : PupilNameFault::TooLong;
}

// The name in the page's field, if it is one the log takes.
std::optional<std::string> pupilName() {
    const std::optional<std::string> name = fieldName();
    if (name && name->empty()) {
        return std::nullopt;
    }
    if (const auto fault = fieldFault(name)) {
        zq_web_warn(("the log names no pupil: " + pupilNameFaultText(*fault)).c_str());
        return std::nullopt;
    }
    return name;
}

// The school platform's id of the pupil, where the page runs inside one and
// the id is text the log can carry.
std::optional<std::string> platformPupilId() {
    // SCORM's identifiers are at most 255 characters.
    const std::optional<std::string> id = pageText<4 * 255 + 2>(zq_web_pupil_id);
    if (!id || id->empty()) {
        return std::nullopt;
    }
    const auto fault = pupilNameFault(*id);
    if (fault && *fault != PupilNameFault::TooLong) {
        zq_web_warn(("the log names no platform id: " + pupilNameFaultText(*fault)).c_str());
        return std::nullopt;
    }
    return id;
}

std::string localTimeNow() {
    // The page's own clock and time zone give the local time.
    return pageText<40>(zq_web_local_time).value_or("");
}

} // namespace

PupilEvents& startWebSession(FrontEnd& frontEnd, std::function<Language()> shownLanguage,
                             std::optional<std::string> exampleSet) {
    // The run's first session has its zero at the run's start, though its
    // start line waits for the first event; any later one begins when it is
    // asked for (a case under a new name, or after the log was cleared).
    std::optional<std::string> runStart = localTimeNow();
    return pageLog().newSession([&frontEnd] { return frontEnd.now(); },
                                [runStart = std::move(runStart),
                                 shownLanguage = std::move(shownLanguage),
                                 exampleSet = std::move(exampleSet)]() mutable {
                                    std::string time = runStart ? *runStart : localTimeNow();
                                    runStart.reset();
                                    // The language of the session's first case.
                                    const Language language = shownLanguage();
                                    return LogSession{time,
                                                      ZQ_VERSION,
                                                      pupilName(),
                                                      platformPupilId(),
                                                      std::string(languageCode(language)),
                                                      exampleSet};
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
    const auto name = zq::fieldName();
    if (name && name->empty()) {
        return "";
    }
    const auto fault = zq::fieldFault(name);
    return fault ? zq::pupilNameFaultKey(*fault) : "";
}
