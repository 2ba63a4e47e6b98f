#include "app/EventLog.h"

#include "app/StopSignals.h"
#include "platform/MessageText.h"

#include <fcntl.h>
#include <poll.h>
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

// Waits until the log takes more; false when a stop signal ended the wait.
bool waitUntilWritable(int fd) {
    for (;;) {
        struct pollfd writable {
            fd, POLLOUT, 0
        };
        if (::poll(&writable, 1, -1) >= 0 || errno != EINTR) {
            return true; // the write that follows finds what is wrong, if anything
        }
        if (StopSignals::stopAsked()) {
            return false;
        }
    }
}

// The log opened for appending. Opened without waiting, so that a FIFO no
// program reads is refused at once rather than held open until one does.
int openLog(const std::string& path) {
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        const int error = errno;
        throw std::runtime_error("cannot write log file " + messageText(path) + ": " +
                                 (error == ENXIO ? std::string("it is a FIFO that nothing reads")
                                                 : std::strerror(error)));
    }
    return fd;
}

} // namespace

EventLog::EventLog(const std::string& path, LogClock clock, const LogSession& session)
    // The lines reach the file only from the constructor's body on, once it is open.
    : LogLines(std::move(clock), [this](const std::string& line) { writeLine(line); }),
      fd_(openLog(path)), path_(path) {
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
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A pipe or a FIFO whose reader is slow: a wait that a stop ends.
            if (!waitUntilWritable(fd_)) {
                error = EINTR;
                break;
            }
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
        [[maybe_unused]] const int cut = ::ftruncate(fd_, start);
    }
    failed_ = true;
    const std::string why = error == EINTR ? "the program was asked to stop while it waited "
                                             "for the log's reader"
                                           : std::strerror(error);
    std::cerr << "zeltoraquimbavest: cannot write log file " << messageText(path_) << ": " << why
              << "; the log stops here, the lesson goes on without it\n";
}

} // namespace zq
