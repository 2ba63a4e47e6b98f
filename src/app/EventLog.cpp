#include "app/EventLog.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace zq {

EventLog::EventLog(const std::string& path, LogClock clock, const LogSession& session)
    // The lines reach the file only from the constructor's body on, once it is open.
    : LogLines(std::move(clock), [this](const std::string& line) { writeLine(line); }),
      file_(std::fopen(path.c_str(), "a+")), path_(path) {
    if (!file_) {
        throw std::runtime_error("cannot write log file " + path + ": " + std::strerror(errno));
    }
    // A log whose last line a program ended by force left unfinished: the new
    // session starts on a line of its own, not glued to that one.
    if (std::fseek(file_.get(), -1, SEEK_END) == 0 && std::fgetc(file_.get()) != '\n') {
        writeLine("");
    }
    start(session);
}

void EventLog::writeLine(const std::string& line) {
    if (failed_) {
        return;
    }
    const std::string text = line + "\n";
    // One write and a flush a line: a lesson cut short keeps every whole line.
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() ||
        std::fflush(file_.get()) != 0) {
        failed_ = true;
        std::cerr << "zeltoraquimbavest: cannot write log file " << path_ << ": "
                  << std::strerror(errno) << "; the lesson goes on without it\n";
    }
}

} // namespace zq
