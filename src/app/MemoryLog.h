#pragma once

#include "app/LogLines.h"

#include <functional>
#include <optional>
#include <string>

namespace zq {

// A log kept in memory, for a front end without files (the browser's): the
// same lines as the log file's, each ended by a line feed, one session after
// another as runs of the program append them to a file. Each line is also
// handed to the listener as it is written, for the page to keep it.
//
// A run's session takes the pupil's name that its source gives at its first
// event. The page's pupil may change the name while the program runs: a case
// chosen under another name than the session's begins a new session, so that
// each session's lines are one pupil's.
class MemoryLog {
  public:
    using LineListener = std::function<void(const std::string& line)>;

    explicit MemoryLog(LineListener listener = {});
    MemoryLog(const MemoryLog&) = delete;
    MemoryLog& operator=(const MemoryLog&) = delete;

    // Ends the session before, if any (its start line written if it was still
    // put off), and starts one whose zero is the clock's time now; its start
    // line waits for its first event, and then says what the source says
    // (LogLines::startLater). The run's events go to the events returned,
    // until the next run.
    PupilEvents& newSession(LogClock clock, std::function<LogSession()> source);

    // Every line so far; a start line still put off is written first, so that
    // the text is a whole log.
    const std::string& text();

    // Forgets every line, to start afresh. A run whose session has begun
    // writes nothing more of it (the rest of a case whose start is gone) until
    // its next case, which begins a new session.
    void clear();

  private:
    // A run of the program: its sessions, one after another as the name
    // changes or the log is cleared.
    class Run : public PupilEvents {
      public:
        Run(MemoryLog& log, LogClock clock, std::function<LogSession()> source);

        void caseChosen(std::string_view source, std::optional<int> example,
                        const FrequencyTable& table) override;
        void namedCaseChosen(std::string_view source, int example, std::string_view name,
                             const FrequencyTable& table) override;
        void estimateChecked(const EstimateCheck& check) override;
        void caseAbandoned() override;
        void programQuit() override;

        // Writes the session's start line if it was still put off.
        void startNow();
        // Writes nothing until the next case begins a new session, if this
        // session has begun.
        void leaveSession();

      private:
        // Begins the session that the start line still to be written opens,
        // at the first event.
        void putStartOff();
        // A new case begins: a new session where the log was cleared or the
        // name changed.
        void beginCase();

        MemoryLog& log_;
        LogClock clock_;
        std::function<LogSession()> source_;
        std::optional<LogLines> lines_;
        // The name the current session's start line gave, once it is written.
        std::optional<std::optional<std::string>> pupil_;
        bool left_ = false;
    };

    void write(const std::string& line);

    LineListener listener_;
    std::string text_;
    std::optional<Run> run_;
};

} // namespace zq
