#include "app/EventLog.h"

#include "platform/MessageText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace zq {
namespace {

// Whether the file ends in the middle of a line.
bool endsWithinALine(const std::string& path, int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
        return false;
    }
    // The log itself is open for appending only.
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char last = '\n';
    const bool read = reader >= 0 && ::pread(reader, &last, 1, st.st_size - 1) == 1;
    if (reader >= 0) {
        ::close(reader);
    }
    return read && last != '\n';
}

} // namespace

EventLog::EventLog(const std::string& path, LogClock clock, const LogSession& session)
    // The lines reach the file only from the constructor's body on, once it is open.
    : LogLines(std::move(clock), [this](const std::string& line) { writeLine(line); }),
      fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666)),
      path_(path) {
    if (fd_ < 0) {
        throw std::runtime_error("cannot write log file " + messageText(path) + ": " +
                                 std::strerror(errno));
    }
    // A log whose last line a program ended by force left unfinished: the new
    // session starts on a line of its own, not glued to that one.
    if (endsWithinALine(path, fd_)) {
        writeLine("");
    }
    start(session);
}

EventLog::~EventLog() {
    ::close(fd_);
}

void EventLog::writeLine(const std::string& line) {
    if (failed_) {
        return;
    }
    const std::string text = line + "\n";
    // Where the line starts, so that a part of it can be cut off again.
    const off_t start = ::lseek(fd_, 0, SEEK_END);
    std::size_t done = 0;
    int error = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            error = n < 0 ? errno : EIO;
            break;
        }
    }
    if (error == 0) {
        return;
    }
    if (done > 0 && start >= 0) {
        // A half line would not parse: the log ends with its last whole line.
        static_cast<void>(::ftruncate(fd_, start));
    }
    failed_ = true;
    std::cerr << "zeltoraquimbavest: cannot write log file " << messageText(path_) << ": "
              << std::strerror(error) << "; the log stops here, the lesson goes on without it\n";
}

} // namespace zq
