#pragma once

#include "app/LogLines.h"

#include <cstdio>
#include <memory>
#include <string>

namespace zq {

// The log file: appends one session's lines to it, each flushed as it is written.
class EventLog : public LogLines {
  public:
    // Opens the file for appending and writes the session's start line, at t 0
    // on the clock. Throws std::runtime_error naming the path when the file
    // cannot be opened.
    EventLog(const std::string& path, LogClock clock, const LogSession& session);

  private:
    void writeLine(const std::string& line);

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
    bool failed_ = false;
};

} // namespace zq
