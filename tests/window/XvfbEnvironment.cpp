// Gives each window test process an X display of its own: a virtual
// frame-buffer server started for this run and stopped at its end. A display
// shared with other processes (the desktop's, or one in DISPLAY while ctest
// runs the tests in parallel) would let one test's keys and focus reach
// another's window.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

class XvfbEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // Whatever display the process was given is never used: without a
        // server of its own, the tests that need one are skipped.
        unsetenv("DISPLAY");
        // The tests read the window back with the X tools, so the program
        // must not choose a Wayland compositor the desktop may offer.
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        start();
    }

    void TearDown() override {
        if (pid_ <= 0) {
            return;
        }
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        unsetenv("DISPLAY");
    }

  private:
    // The server picks a free display number itself and writes it to the pipe
    // once it accepts connections, so parallel test runs never collide.
    void start() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // Without -noreset the server restarts whenever its last client leaves,
        // and refuses the next test's window while it does.
        std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                         "-screen",   "0",          "1920x1080x24",
                                         "-nolisten", "tcp",        "-noreset"};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(fds[0]);
            std::cerr << "Xvfb could not be started; the window tests will be skipped\n";
            return;
        }
        const std::string number = readDisplayNumber(fds[0]);
        close(fds[0]);
        const std::filesystem::path socket = "/tmp/.X11-unix/X" + number;
        if (number.empty() || !std::filesystem::exists(socket)) {
            std::cerr << "Xvfb did not start; the window tests will be skipped\n";
            TearDown();
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        // The pupils' keyboard: Catalan, with its own keys for ç and the accents.
        if (std::system("setxkbmap es cat >/dev/null 2>&1") != 0) {
            std::cerr << "setxkbmap failed; the Catalan keyboard test will be skipped\n";
        }
    }

    static std::string readDisplayNumber(int fd) {
        std::string number;
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char c = 0;
            if (read(fd, &c, 1) != 1 || c == '\n') {
                break;
            }
            number += c;
        }
        return number;
    }

    pid_t pid_ = -1;
};

// Google Test takes ownership of the environment.
const ::testing::Environment* const xvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

} // namespace
