#pragma once

#include "app/LogLines.h"

#include <functional>
#include <optional>
#include <string>

namespace zq {

// A log kept in memory, for a front end without files (the browser's): the
// same lines as the log file's, each ended by a line feed, one session after
// another as runs of the program append them to a file.
class MemoryLog {
  public:
    MemoryLog() = default;
    MemoryLog(const MemoryLog&) = delete;
    MemoryLog& operator=(const MemoryLog&) = delete;

    // Ends the session before, if any (its start line written if it was still
    // put off), and starts one whose zero is the clock's
    // time now; its start line is written as LogLines::startLater says. The
    // events of the session go to the lines returned, until the next session.
    LogLines& newSession(LogClock clock, std::function<LogSession()> source);

    // Every line so far; a start line still put off is written first, so that
    // the text is a whole log.
    const std::string& text();

  private:
    std::string text_;
    std::optional<LogLines> session_;
};

} // namespace zq
