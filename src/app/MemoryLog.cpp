/*
 * Keeps a run's log as text in memory and hands each line on as it is written. Events enter
 * through Run, which decides whether they still belong to a session and passes them to its
 * LogLines, whose lines come back through write(). A session's start line is put off, so text()
 * and newSession() force it out first.
 */
#include "app/MemoryLog.h"

namespace zq {

MemoryLog::MemoryLog(LineListener listener) : listener_(std::move(listener)) {}

PupilEvents& MemoryLog::newSession(LogClock clock, std::function<LogSession()> source) {
    // A session that logged nothing still had its start, as in a file.
    text();
    // Only now may the old run go, since its put-off start line was held in its own lines_. The
    // reference an earlier newSession() returned ends here.
    run_.reset();
    run_.emplace(*this, std::move(clock), std::move(source));
    return *run_;
}

const std::string& MemoryLog::text() {
    if (run_) {
        run_->startNow();
    }
    return text_;
}

void MemoryLog::clear() {
    text_.clear();
    if (run_) {
        run_->leaveSession();
    }
}

void MemoryLog::write(const std::string& line) {
    text_ += line;
    text_ += '\n';
    if (listener_) {
        listener_(line);
    }
}

MemoryLog::Run::Run(MemoryLog& log, LogClock clock, std::function<LogSession()> source)
    : log_(log), clock_(std::move(clock)), source_(std::move(source)) {
    putStartOff();
}

void MemoryLog::Run::putStartOff() {
    lines_.emplace(clock_, [this](const std::string& line) { log_.write(line); });
    // An empty pupil_ means that no start line is written yet; the callback below fills it when
    // the session is asked for.
    pupil_.reset();
    lines_->startLater([this] {
        LogSession session = source_();
        pupil_ = session.pupil;
        return session;
    });
}

void MemoryLog::Run::caseChosen(std::string_view source, std::optional<int> example,
                                const FrequencyTable& table) {
    beginCase();
    lines_->caseChosen(source, example, table);
}

void MemoryLog::Run::namedCaseChosen(std::string_view source, int example, std::string_view name,
                                     const FrequencyTable& table) {
    beginCase();
    lines_->namedCaseChosen(source, example, name, table);
}

void MemoryLog::Run::beginCase() {
    if (left_) {
        // The session begins at this case, its start line at once.
        left_ = false;
        putStartOff();
    } else if (pupil_) {
        // The source is asked again at each later case: a session begun as "Anna" goes on while it
        // says "Anna", and "Biel" opens a new one.
        LogSession next = source_();
        if (next.pupil != *pupil_) {
            lines_.emplace(clock_, [this](const std::string& line) { log_.write(line); });
            pupil_ = next.pupil;
            lines_->start(next);
        }
    }
}

void MemoryLog::Run::estimateChecked(const EstimateCheck& check) {
    if (!left_) {
        lines_->estimateChecked(check);
    }
}

void MemoryLog::Run::caseAbandoned() {
    if (!left_) {
        lines_->caseAbandoned();
    }
}

void MemoryLog::Run::programQuit() {
    if (!left_) {
        lines_->programQuit();
    }
}

void MemoryLog::Run::startNow() {
    if (!left_) {
        lines_->startNow();
    }
}

void MemoryLog::Run::leaveSession() {
    // A session whose start line is still put off isn't left, as that line will yet open it.
    left_ = left_ || pupil_.has_value();
}

} // namespace zq
