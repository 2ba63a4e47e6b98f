#pragma once

#include "app/LogLines.h"

#include <string>

namespace zq {

// The log file: appends one session's lines to it. A line is written whole or
// not at all: when the file takes no more (a full disk, the file size limit, a
// pipe whose reader left, a stop signal while a slow reader held the line up),
// what part of a line went in is cut off again, the program says once that
// the log stopped, and the lesson goes on without it.
class EventLog : public LogLines {
  public:
    // Opens the file for appending and writes the session's start line, at t 0
    // on the clock. Throws std::runtime_error naming the path when the file
    // cannot be opened, at once also for a FIFO that nothing reads.
    EventLog(const std::string& path, LogClock clock, const LogSession& session);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

  private:
    void writeLine(const std::string& line);

    int fd_ = -1;
    std::string path_;
    bool failed_ = false;
};

} // namespace zq
