#pragma once
// Runs the built program as a separate process, the way a teacher or a check
// from outside does, and collects what it printed and how it ended.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace zq::test {

struct ProgramRun {
    int status = -1;    // exit status, or -1 when it did not exit normally
    std::string out;    // standard output
    std::string err;    // standard error
    long maxRssKiB = 0; // peak resident memory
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

// Standard error goes to a file so that a long output cannot block the child.
inline ProgramRun runProgram(const std::vector<std::string>& arguments) {
    char errPath[] = "/tmp/zq-stderr-XXXXXX";
    const int errFd = mkstemp(errPath);
    int outPipe[2];
    if (errFd < 0 || pipe(outPipe) != 0) {
        throw std::runtime_error("cannot start the program");
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(outPipe[1], 1);
        dup2(errFd, 2);
        close(outPipe[0]);
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, 0);
        std::vector<char*> argv;
        std::string binary = ZQ_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copies = arguments;
        for (std::string& a : copies) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    ProgramRun run;
    run.out = drain(outPipe[0]);
    close(outPipe[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxRssKiB = usage.ru_maxrss;
    lseek(errFd, 0, SEEK_SET);
    run.err = drain(errFd);
    close(errFd);
    unlink(errPath);
    return run;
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
