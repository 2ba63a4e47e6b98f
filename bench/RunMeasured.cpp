// Runs a command and reports what it cost, from the rusage of the child:
//
//   run_measured [--repeat N] -- COMMAND [ARGUMENTS...]
//
// prints one line a run:
//   status S wall_us W cpu_us C max_rss_kib M
// (the command's standard output and error go to /dev/null).

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long long micros(const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec;
}

int runOnce(char** command) {
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        execvp(command[0], command);
        _exit(127);
    }
    if (child < 0) {
        return 1;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    std::printf("status %d wall_us %lld cpu_us %lld max_rss_kib %ld\n",
                WIFEXITED(status) ? WEXITSTATUS(status) : -1, static_cast<long long>(wall.count()),
                micros(usage.ru_utime) + micros(usage.ru_stime), usage.ru_maxrss);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int repeat = 1;
    int at = 1;
    if (at + 1 < argc && std::string(argv[at]) == "--repeat") {
        repeat = std::atoi(argv[at + 1]);
        at += 2;
    }
    if (at < argc && std::string(argv[at]) == "--") {
        ++at;
    }
    if (at >= argc || repeat < 1) {
        std::fprintf(stderr, "usage: run_measured [--repeat N] -- COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    for (int i = 0; i < repeat; ++i) {
        if (runOnce(argv + at) != 0) {
            return 1;
        }
    }
    return 0;
}
