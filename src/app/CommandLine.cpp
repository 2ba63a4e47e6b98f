#include "app/CommandLine.h"

#include "app/ExampleSetFile.h"
#include "app/FileIdentity.h"
#include "app/PupilName.h"
#include "platform/MessageText.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string>

namespace zq {
namespace {

// A seed is a whole number from 0 to 2^64 - 1, written in plain digits.
std::optional<std::uint64_t> seedOf(const std::string& text) {
    std::uint64_t seed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return seed;
}

} // namespace

std::variant<ProgramOptions, EarlyExit> parseCommandLine(int argc, const char* const* argv) {
    ProgramOptions options;
    CLI::App app{"ZELTORAQUIMBAVEST: estimate the mean and the median of a frequency "
                 "distribution on its bar chart.",
                 "zeltoraquimbavest"};
    app.set_version_flag("--version", std::string("zeltoraquimbavest ") + ZQ_VERSION);
    app.add_option("--scale", options.scale,
                   "Window size: N times 640x480 (1-8); by default the largest that fits")
        ->check(CLI::Range(1, 8));
    std::string scaling = "sharp";
    app.add_option("--scaling", scaling,
                   "How the window enlarges the picture: sharp (the default: every pixel "
                   "equally strong, its edges blended) or nearest (whole pixels, unevenly sized)")
        ->type_name("sharp|nearest")
        ->check(CLI::IsMember({"sharp", "nearest"}));
    app.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles it)");
    std::optional<std::string> seedText;
    app.add_option("--seed", seedText,
                   "Seed the random generator instead of the clock (0 to 18446744073709551615)");
    app.add_option("--log", options.logPath,
                   "Append one JSON line for each case, check, abandon and quit to FILE");
    app.add_option("--pupil", options.pupil, "The pupil's name for the log (with --log)");
    app.add_flag("--headless", options.headless, "Run without a window, driven by a key script");
    auto* keys = app.add_option("--keys", options.keys, "Key script (with --headless)");
    app.add_option("--keys-file", options.keysFile, "Key script file (with --headless)")
        ->excludes(keys);
    app.add_flag("--describe", options.describe,
                 "Write each new description of the screen (in the language shown) as a line "
                 "on standard output");
    std::optional<std::string> languageText;
    app.add_option("--language", languageText,
                   "The language shown: ca (Catalan), es (Spanish) or en (English); by default "
                   "the window follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG, and --headless "
                   "shows Catalan")
        ->type_name("ca|es|en")
        ->check(CLI::IsMember({"ca", "es", "en"}));
    std::optional<std::string> examplesPath;
    app.add_option("--examples", examplesPath,
                   "The teacher's own set of distributions, in place of the prepared ones: a "
                   "text or CSV file (see the README)")
        ->type_name("FILE");
    app.footer("Keys: space stops the arrow, cursor left/right move it, HOME checks again,\n"
               "F9 abandons the case, F10 ends the program.\n\n"
               "zeltoraquimbavest report [-o FILE] [--csv FILE] LOG... writes the teacher's\n"
               "report of the logs (see zeltoraquimbavest report --help).");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return EarlyExit{0, app.help()};
    } catch (const CLI::CallForAllHelp&) {
        return EarlyExit{0, app.help()};
    } catch (const CLI::CallForVersion& e) {
        return EarlyExit{0, e.what() + std::string("\n")};
    } catch (const CLI::ParseError& e) {
        return EarlyExit{2, "zeltoraquimbavest: " + messageText(e.what(), 240) + " (see --help)\n"};
    }

    options.scaling = scaling == "nearest" ? Scaling::Nearest : Scaling::Sharp;
    if (languageText) {
        options.language = languageFromCode(*languageText);
    }
    const auto bad = [](const std::string& why) {
        return EarlyExit{2, "zeltoraquimbavest: " + why + " (see --help)\n"};
    };
    if (seedText) {
        options.seed = seedOf(*seedText);
        if (!options.seed) {
            return bad("--seed " + messageText(*seedText) +
                       ": needs a whole number from 0 to 18446744073709551615");
        }
    }
    const bool hasScript = options.keys.has_value() || options.keysFile.has_value();
    if (options.headless && !hasScript) {
        return bad("--headless needs --keys SCRIPT or --keys-file FILE");
    }
    if (!options.headless && hasScript) {
        return bad("--keys and --keys-file need --headless");
    }
    if (options.headless &&
        (app.count("--scale") > 0 || app.count("--scaling") > 0 || options.fullscreen)) {
        return bad("--scale, --scaling and --fullscreen are for the window, not --headless");
    }
    // The log would be appended to the script it is read from.
    if (options.keysFile && options.logPath && sameFile(*options.keysFile, *options.logPath)) {
        return bad("--keys-file and --log name the same file " + messageText(*options.logPath));
    }
    if (options.pupil && !options.logPath) {
        return bad("--pupil needs --log");
    }
    if (options.pupil) {
        if (const auto problem = pupilNameProblem(*options.pupil)) {
            return bad("--pupil: " + *problem);
        }
    }
    // A bad set is refused now, before the program starts, with where it fails.
    if (examplesPath) {
        auto read = readExampleSetFile(*examplesPath);
        if (const auto* problem = std::get_if<std::string>(&read)) {
            return EarlyExit{2, "zeltoraquimbavest: " + *problem + "\n"};
        }
        options.examples = std::get<ExampleSet>(std::move(read));
    }
    return options;
}

} // namespace zq
