#pragma once

#include "model/ExampleSet.h"
#include "platform/Scaling.h"
#include "texts/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace zq {

struct ProgramOptions {
    bool headless = false;
    std::optional<int> scale; // none: the largest window that fits the desktop
    Scaling scaling = Scaling::Sharp;
    bool fullscreen = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> logPath;
    std::optional<std::string> pupil;    // the pupil's name for the log's start line
    std::optional<std::string> keys;     // a key script given inline
    std::optional<std::string> keysFile; // a key script in a file
    bool describe = false;               // each new description of the screen on stdout
    // The language shown; none: the window follows the environment, headless is Catalan.
    std::optional<Language> language;
    std::optional<ExampleSet> examples; // the teacher's set that --examples names
};

// What the command line asks for when it is not a run: help or version text
// (exit status 0) or a bad command line (one line, exit status 2).
struct EarlyExit {
    int status = 0;
    std::string message;
};

std::variant<ProgramOptions, EarlyExit> parseCommandLine(int argc, const char* const* argv);

} // namespace zq
