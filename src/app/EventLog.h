#pragma once

#include "model/PupilEvents.h"
#include "platform/FrontEnd.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace zq {

// Where the log's times come from: the front end's clock, virtual when headless,
// so that a key script always logs the same times.
using LogClock = std::function<Clock::time_point()>;

// What a session's start line says.
struct LogSession {
    std::string time; // the local wall-clock time, as isoLocalTime gives it
    std::string version;
    std::optional<std::string> pupil;
};

// The local time with its offset from UTC, e.g. 2026-12-23T15:04:05+01:00.
std::string isoLocalTime(std::time_t when);

// Appends one JSON object a line for each event of the pupil's work, each with
// "t", the seconds since the session's start line. A line is written whole or
// not at all: when the file takes no more, what part of a line went in is cut
// off again, the program says once that the log stopped, and the lesson goes
// on without it.
class EventLog : public PupilEvents {
  public:
    // Opens the file for appending and writes the session's start line, at t 0
    // on the clock. Throws std::runtime_error naming the path when the file
    // cannot be opened.
    EventLog(const std::string& path, LogClock clock, const LogSession& session);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void caseChosen(std::string_view source, std::optional<int> example,
                    const FrequencyTable& table) override;
    void estimateChecked(const EstimateCheck& check) override;
    void caseAbandoned() override;
    void programQuit() override;

  private:
    // Writes the event's JSON text with "t" added as its last field.
    void writeEvent(const std::string& json);
    void writeLine(const std::string& line);

    int fd_ = -1;
    std::string path_;
    LogClock clock_;
    Clock::time_point start_;
    bool failed_ = false;
};

} // namespace zq
