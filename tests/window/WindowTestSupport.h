#pragma once
// Helpers of the window tests: whether there is a display, running the X
// tools, and reading back what the window shows.

#include "platform/sdl/SdlFrontEnd.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zq::test {

inline bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// Skips the test where no X display could be found or started.
#define ZQ_REQUIRE_DISPLAY()                                                                       \
    do {                                                                                           \
        if (!::zq::test::haveDisplay()) {                                                          \
            GTEST_SKIP() << "no X display";                                                        \
        }                                                                                          \
    } while (false)

struct CommandResult {
    int status = -1;
    std::string output;
};

inline CommandResult runCommand(const std::string& command) {
    struct Close {
        void operator()(FILE* f) const { pclose(f); }
    };
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::vector<char> buffer(1 << 16);
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    result.status = pclose(pipe);
    return result;
}

// Whether `setxkbmap -query` names the Spanish layout (Catalan is one of its
// variants) on its "layout:" line, which lists the layouts joined by commas.
inline bool spanishLayout(const std::string& query) {
    std::istringstream lines(query);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("layout:")) {
            continue;
        }
        std::istringstream layouts(line.substr(std::string_view("layout:").size()));
        for (std::string layout; std::getline(layouts, layout, ',');) {
            std::erase_if(layout, [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
            if (layout == "es") {
                return true;
            }
        }
    }
    return false;
}

// The X11 id of the window (in X11Window.cpp, away from the X headers' macros).
unsigned long x11Window(SDL_Window* window);
// WM_DELETE_WINDOW, as a window manager's close button sends it (X11Requests.cpp).
void requestWindowClose(unsigned long window);

// Lets the front end handle whatever the window received for a while.
inline void pump(SdlFrontEnd& frontEnd, std::chrono::milliseconds duration) {
    frontEnd.waitUntil(frontEnd.now() + duration, false);
}

// An X window dump, as 0xRRGGBB pixels.
struct XwdImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The XWD format: a header of big-endian 32-bit fields, the window name, the
// colour map (12 bytes an entry), then the rows of pixels.
inline XwdImage parseXwd(std::string_view data) {
    const auto field = [&](std::size_t index) {
        const std::size_t at = index * 4;
        if (at + 4 > data.size()) {
            throw std::runtime_error("XWD header cut short");
        }
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            v = (v << 8) | static_cast<std::uint8_t>(data[at + i]);
        }
        return v;
    };
    const std::uint32_t headerSize = field(0);
    const std::uint32_t format = field(2);
    const auto width = static_cast<int>(field(4));
    const auto height = static_cast<int>(field(5));
    const std::uint32_t byteOrder = field(7);
    const std::uint32_t bitsPerPixel = field(11);
    const std::uint32_t bytesPerLine = field(12);
    const std::uint32_t masks[3] = {field(14), field(15), field(16)};
    const std::uint32_t colours = field(19);
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) {
        throw std::runtime_error("XWD image not in 24/32-bit Z format");
    }
    const std::size_t start = headerSize + colours * 12u;
    if (start + static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height) >
        data.size()) {
        throw std::runtime_error("XWD pixels cut short");
    }
    XwdImage image{width, height,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                              static_cast<std::size_t>(height))};
    const std::size_t bytes = bitsPerPixel / 8;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine +
                                   static_cast<std::size_t>(x) * bytes;
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < bytes; ++i) {
                // byte order 0: least significant byte first
                const std::size_t b = byteOrder == 0 ? bytes - 1 - i : i;
                value = (value << 8) | static_cast<std::uint8_t>(data[at + b]);
            }
            std::uint32_t rgb = 0;
            for (const std::uint32_t mask : masks) {
                const std::uint32_t shifted =
                    mask == 0 ? 0 : (value & mask) >> std::countr_zero(mask);
                rgb = (rgb << 8) | (shifted & 0xFFu);
            }
            image.pixels[static_cast<std::size_t>(y * width + x)] = rgb;
        }
    }
    return image;
}

inline XwdImage captureWindow(SDL_Window* window) {
    const CommandResult dump =
        runCommand("timeout 5 xwd -silent -id " + std::to_string(x11Window(window)));
    if (dump.status != 0) {
        throw std::runtime_error("xwd failed");
    }
    return parseXwd(dump.output);
}

} // namespace zq::test

namespace zq {

// Shows keys readably in the tests' failure messages.
inline void PrintTo(const KeyEvent& key, std::ostream* out) {
    if (key.kind == KeyEvent::Kind::FunctionKey) {
        *out << "F" << key.functionKey;
        return;
    }
    *out << "key(";
    for (const char c : key.text) {
        *out << (c == key.text.front() ? "" : " ")
             << static_cast<int>(static_cast<unsigned char>(c));
    }
    *out << ")";
}

} // namespace zq
