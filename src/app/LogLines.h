#pragma once
// The lines of the teacher's log: one JSON object a line for each event of the
// pupil's work, each with "t", the seconds since its session's start line.
// Where the lines go (a file, the browser page's memory) is the sink's.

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
    std::optional<std::string> pupilId = {}; // the school platform's id of the pupil, in the page
    std::string language = "ca";             // the language shown, as its code
    std::optional<std::string> exampleSet = {}; // the title of the teacher's set, if one is used
};

// The local time with its offset from UTC, e.g. 2026-12-23T15:04:05+01:00.
std::string isoLocalTime(std::time_t when);

// A session's identifier: 16 lowercase hexadecimal digits from the system's
// random source, never from the program's own generator, so that a run with
// --seed draws the same numbers with or without a log.
std::string newSessionId();

// One session's lines, each handed to the sink whole, without its line feed.
// Every line carries the session's identifier, so that the sessions of
// programs writing one log at once can be told apart.
class LogLines : public PupilEvents {
  public:
    using Sink = std::function<void(const std::string& line)>;

    // The session's zero is the clock's time now; no line is written yet.
    LogLines(LogClock clock, Sink sink, std::string sessionId = newSessionId());

    // Writes the session's start line; its "t" is 0.
    void start(const LogSession& session);
    // Puts the start line off until the session's first event, or until
    // startNow(), and then writes it as the source says: a page's pupil may
    // type their name once the program is already running.
    void startLater(std::function<LogSession()> source);
    // Writes the start line that was put off, if it is still to be written.
    void startNow();

    void caseChosen(std::string_view source, std::optional<int> example,
                    const FrequencyTable& table) override;
    void namedCaseChosen(std::string_view source, int example, std::string_view name,
                         const FrequencyTable& table) override;
    void estimateChecked(const EstimateCheck& check) override;
    void caseAbandoned() override;
    void programQuit() override;

    const std::string& sessionId() const { return sessionId_; }

  private:
    void writeCase(std::string_view source, std::optional<int> example,
                   std::optional<std::string_view> name, const FrequencyTable& table);
    // Writes the object's text with the session and "t" added as its last fields.
    void writeEvent(const std::string& object, Clock::duration elapsed);
    void writeEvent(const std::string& object);

    LogClock clock_;
    Sink sink_;
    std::string sessionId_;
    Clock::time_point start_;
    std::function<LogSession()> laterStart_;
};

} // namespace zq
