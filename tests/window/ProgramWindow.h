#pragma once
// The program itself in its window on the tests' X display: started as the
// pupil starts it, typed at with xdotool, and read back as the adapter's
// 640x200 picture, to be compared with the headless front end's picture of the
// same state.

#include "WindowTestSupport.h"

#include "platform/headless/PngImage.h"
#include "support/RunProgram.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

extern char** environ;

namespace zq::test {

// Breaks the connection of the window's client to the X server (X11Requests.cpp).
void killWindowClient(unsigned long window);

inline constexpr int pictureWidth = 640;
inline constexpr int pictureHeight = 200;

// The adapter's picture, 0xRRGGBB.
struct Picture {
    std::vector<std::uint32_t> pixels =
        std::vector<std::uint32_t>(static_cast<std::size_t>(pictureWidth * pictureHeight));
    // The text cell (row, column) of a cursor the program shows: the window
    // blinks it, the headless picture never has it.
    std::optional<std::pair<int, int>> cursorCell;
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * pictureWidth + x)];
    }
};

// Where the picture lies in the window.
struct Placement {
    int x = 0;
    int y = 0;
    int width = 640;
    int height = 480;
};

// Where the window puts the picture: the 4:3 rectangle centred in it.
inline Placement placementIn(const XwdImage& shot) {
    const PictureRect r = letterbox(shot.width, shot.height);
    return {r.x, r.y, r.width, r.height};
}

// Reads each source pixel at the middle of the window pixels that show it.
inline Picture samplePicture(const XwdImage& shot, const Placement& p) {
    Picture picture;
    for (int y = 0; y < pictureHeight; ++y) {
        const int wy = p.y + (2 * y + 1) * p.height / (2 * pictureHeight);
        for (int x = 0; x < pictureWidth; ++x) {
            const int wx = p.x + (2 * x + 1) * p.width / (2 * pictureWidth);
            picture.pixels[static_cast<std::size_t>(y * pictureWidth + x)] = shot.at(wx, wy);
        }
    }
    return picture;
}

inline std::filesystem::path scratchFile(const std::string& name) {
    static int serial = 0;
    return std::filesystem::temp_directory_path() /
           ("zq-window-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + "-" + name);
}

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The headless front end's picture after the key script (and the cursor it
// shows then).
inline Picture headlessPicture(const std::string& script) {
    const std::filesystem::path png = scratchFile("snap.png");
    const std::filesystem::path state = scratchFile("state.json");
    const ProgramRun run =
        runProgram({"--headless", "--seed", "1", "--keys",
                    script + " snap:" + png.string() + " state:" + state.string() + " f10"});
    const std::string pngBytes = readWholeFile(png);
    const std::string stateText = readWholeFile(state);
    std::filesystem::remove(png);
    std::filesystem::remove(state);
    if (run.status != 0) {
        throw std::runtime_error("headless run failed: " + run.err);
    }
    const DecodedPng image = decodePng(
        std::span(reinterpret_cast<const unsigned char*>(pngBytes.data()), pngBytes.size()));
    if (image.height != pictureHeight || (image.width != 640 && image.width != 320)) {
        throw std::runtime_error("unexpected headless picture size");
    }
    Picture picture;
    // The four-colour mode's pixels are shown twice across.
    const int across = pictureWidth / image.width;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            picture.pixels[static_cast<std::size_t>(y * pictureWidth + x)] =
                image.pixels[static_cast<std::size_t>(y * image.width + x / across)];
        }
    }
    const nlohmann::json json = nlohmann::json::parse(stateText);
    const nlohmann::json& cursor = json["cursor"];
    if (cursor.is_object() && cursor["visible"].get<bool>()) {
        picture.cursorCell = std::pair{cursor["row"].get<int>(), cursor["column"].get<int>()};
    }
    return picture;
}

struct Difference {
    int count = 0;
    std::string first;
};

// Rows of the picture a comparison leaves out, both included.
struct RowBand {
    int top = 0;
    int bottom = -1;
    bool holds(int y) const { return y >= top && y <= bottom; }
};

inline Difference difference(const Picture& shown, const Picture& expected, RowBand skipped = {}) {
    const auto inCursorCell = [&](int x, int y) {
        for (const auto& cell : {shown.cursorCell, expected.cursorCell}) {
            if (cell && y / 8 == cell->first - 1 && x / 8 == cell->second - 1) {
                return true;
            }
        }
        return false;
    };
    Difference d;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            if (skipped.holds(y) || inCursorCell(x, y) || shown.at(x, y) == expected.at(x, y)) {
                continue;
            }
            if (d.count++ == 0) {
                std::ostringstream where;
                where << "source " << x << "," << y << ": shown " << std::hex << shown.at(x, y)
                      << ", expected " << expected.at(x, y);
                d.first = where.str();
            }
        }
    }
    return d;
}

// The column of the arrow's tip under the axis strip (row 157, magenta, right
// of the readout box), or -1 when no arrow is there.
inline int arrowTip(const Picture& picture) {
    for (int x = 2 * 40; x < pictureWidth; ++x) {
        if (picture.at(x, 157) == 0xFF55FFu) {
            return x / 2;
        }
    }
    return -1;
}

// xdotool's names for a key typed n times.
inline std::string repeated(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) {
        keys += key + " ";
    }
    return keys;
}

class ProgramWindow {
  public:
    // The window's picture is compared with the headless one pixel for pixel:
    // nearest-neighbour scaling, unless the program is left to its default.
    explicit ProgramWindow(const std::vector<std::string>& arguments = {},
                           const std::vector<std::pair<std::string, std::string>>& environment = {},
                           bool defaultScaling = false)
        : log_(scratchFile("output.txt")) {
        // Everything the child needs is made before the fork: between fork and
        // exec a child of a threaded process may not allocate.
        std::string binary = ZQ_BINARY;
        std::vector<std::string> args = arguments;
        if (!defaultScaling) {
            args.insert(args.end(), {"--scaling", "nearest"});
        }
        std::vector<char*> argv{binary.data()};
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string variable = *e;
            const bool replaced =
                std::any_of(environment.begin(), environment.end(), [&](const auto& setting) {
                    return variable.starts_with(setting.first + "=");
                });
            if (!replaced) {
                variables.push_back(variable);
            }
        }
        for (const auto& [name, value] : environment) {
            variables.push_back(name + "=" + value);
        }
        std::vector<char*> envp;
        for (std::string& v : variables) {
            envp.push_back(v.data());
        }
        envp.push_back(nullptr);
        const std::string logPath = log_.string();
        pid_ = fork();
        if (pid_ == 0) {
            const int in = open("/dev/null", O_RDONLY);
            const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(in, 0);
            dup2(out, 1);
            dup2(out, 2);
            execve(binary.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        if (pid_ < 0) {
            throw std::runtime_error("cannot start the program");
        }
    }

    ~ProgramWindow() {
        if (!exitStatus_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove(log_);
    }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    pid_t pid() const { return pid_; }

    unsigned long window() {
        if (window_ == 0) {
            const CommandResult found =
                runCommand("timeout 10 xdotool search --sync --onlyvisible --pid " +
                           std::to_string(pid_) + " --name '^ZELTORAQUIMBAVEST' 2>/dev/null");
            std::istringstream lines(found.output);
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty()) {
                    window_ = std::stoul(line);
                }
            }
            if (window_ == 0) {
                throw std::runtime_error("the program showed no window: " + output());
            }
        }
        return window_;
    }

    void focus() {
        if (runCommand("timeout 5 xdotool windowfocus --sync " + std::to_string(window())).status !=
            0) {
            throw std::runtime_error("cannot focus the program's window");
        }
    }

    // Keys by their X names, typed at whatever has the focus.
    void keys(const std::string& names, int delayMs = 30) {
        xdotool("key --delay " + std::to_string(delayMs) + " " + names);
    }
    // A chain of xdotool commands (keydown, sleep, keyup...).
    void xdotool(const std::string& commands) {
        if (runCommand("timeout 60 xdotool " + commands).status != 0) {
            throw std::runtime_error("xdotool " + commands.substr(0, 40) + " failed");
        }
    }

    XwdImage capture() {
        const CommandResult dump =
            runCommand("timeout 5 xwd -silent -id " + std::to_string(window()) + " 2>/dev/null");
        if (dump.status != 0) {
            window_ = 0; // it may have been made anew; look again next time
            throw std::runtime_error("xwd failed");
        }
        return parseXwd(dump.output);
    }

    // The picture sampled where it lies in the window, or at the placement given.
    Picture picture(const std::optional<Placement>& placement = {}) {
        const XwdImage shot = capture();
        return samplePicture(shot, placement.value_or(placementIn(shot)));
    }

    // Waits until the window shows the expected picture; the difference that
    // remained when the patience ran out, or none.
    Difference waitFor(const Picture& expected, std::chrono::milliseconds patience,
                       RowBand skipped = {}, const std::optional<Placement>& placement = {}) {
        const auto end = Clock::now() + patience;
        Difference d{1, "no picture read"};
        do {
            try {
                d = difference(picture(placement), expected, skipped);
            } catch (const std::runtime_error&) {
                d = {1, "window not readable"};
            }
            if (d.count == 0) {
                return d;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (Clock::now() < end);
        return d;
    }

    // The window's title as the window manager reads it (UTF-8).
    std::string title() {
        std::string name =
            runCommand("timeout 5 xdotool getwindowname " + std::to_string(window())).output;
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
            name.pop_back();
        }
        return name;
    }

    // Waits until the title reads as expected; the last title read.
    std::string waitForTitle(const std::string& expected, std::chrono::milliseconds patience) {
        const auto end = Clock::now() + patience;
        std::string shown = title();
        while (shown != expected && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            shown = title();
        }
        return shown;
    }

    void close() { requestWindowClose(window()); }

    // The exit status once the program has ended (-1 for a signal), or nothing
    // when it is still running at the end of the patience.
    std::optional<int> waitForExit(std::chrono::milliseconds patience) {
        const auto end = Clock::now() + patience;
        while (!exitStatus_) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (Clock::now() >= end) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return exitStatus_;
    }

    // What the program wrote on its standard output and error.
    std::string output() const { return readWholeFile(log_); }

  private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
    unsigned long window_ = 0;
    std::optional<int> exitStatus_;
};

} // namespace zq::test
