#pragma once
// Runs the built program as a separate process, the way a teacher or a check
// from outside does, and collects what it printed and how it ended.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace zq::test {

struct ProgramRun {
    int status = -1;    // exit status, or -1 when it did not exit normally
    std::string out;    // standard output
    std::string err;    // standard error
    long maxRssKiB = 0; // peak resident memory
    int signal = 0;     // the signal that ended it, if one did
};

inline std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return text;
        }
    }
}

// The program started and still running, or ended but not yet looked at.
// Standard output and error go to files, so that a long output cannot block it.
class StartedProgram {
  public:
    // `inChild` runs in the new process just before the program starts (to set
    // a limit, say); it may only make system calls.
    explicit StartedProgram(const std::vector<std::string>& arguments,
                            const std::function<void()>& inChild = {}) {
        char outPath[] = "/tmp/zq-stdout-XXXXXX";
        char errPath[] = "/tmp/zq-stderr-XXXXXX";
        outFd_ = mkstemp(outPath);
        errFd_ = mkstemp(errPath);
        if (outFd_ < 0 || errFd_ < 0) {
            throw std::runtime_error("cannot start the program");
        }
        unlink(outPath);
        unlink(errPath);
        // Everything the child needs is made before the fork.
        std::string binary = ZQ_BINARY;
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv{binary.data()};
        for (std::string& a : copies) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(outFd_, 1);
            dup2(errFd_, 2);
            const int devNull = open("/dev/null", O_RDONLY);
            dup2(devNull, 0);
            if (inChild) {
                inChild();
            }
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        if (pid_ < 0) {
            throw std::runtime_error("cannot start the program");
        }
    }
    ~StartedProgram() {
        if (!ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(outFd_);
        close(errFd_);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    pid_t pid() const { return pid_; }

    // Whether it still runs; does not wait.
    bool running() {
        if (!ended_) {
            reap(WNOHANG);
        }
        return !ended_;
    }

    // Waits for the end.
    ProgramRun finish() {
        while (!ended_) {
            reap(0);
        }
        ProgramRun result = run_;
        lseek(outFd_, 0, SEEK_SET);
        result.out = drain(outFd_);
        lseek(errFd_, 0, SEEK_SET);
        result.err = drain(errFd_);
        return result;
    }

  private:
    void reap(int options) {
        int status = 0;
        rusage usage{};
        const pid_t done = wait4(pid_, &status, options, &usage);
        if (done != pid_) {
            return;
        }
        ended_ = true;
        run_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        run_.maxRssKiB = usage.ru_maxrss;
    }

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    bool ended_ = false;
    ProgramRun run_;
};

inline ProgramRun runProgram(const std::vector<std::string>& arguments,
                             const std::function<void()>& inChild = {}) {
    return StartedProgram(arguments, inChild).finish();
}

// Counts the lines of a text (a last line without its end counts too).
inline int lineCount(const std::string& text) {
    int lines = 0;
    for (const char c : text) {
        lines += c == '\n';
    }
    return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

} // namespace zq::test
