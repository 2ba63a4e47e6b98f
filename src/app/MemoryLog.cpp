#include "app/MemoryLog.h"

namespace zq {

LogLines& MemoryLog::newSession(LogClock clock, std::function<LogSession()> source) {
    // A session that logged nothing still had its start, as in a file.
    text();
    session_.reset();
    session_.emplace(std::move(clock), [this](const std::string& line) {
        text_ += line;
        text_ += '\n';
    });
    session_->startLater(std::move(source));
    return *session_;
}

const std::string& MemoryLog::text() {
    if (session_) {
        session_->startNow();
    }
    return text_;
}

} // namespace zq
