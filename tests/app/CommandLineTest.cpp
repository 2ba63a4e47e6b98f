#include "app/CommandLine.h"
#include "support/FreshDirectory.h"
#include "support/RunProgram.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace zq {
namespace {

namespace fs = std::filesystem;
using test::lineCount;
using test::runProgram;

fs::path freshDirectory(const std::string& name) {
    return test::freshDirectory("cli", name);
}

TEST(CommandLine, HelpAndVersionExitZero) {
    const auto help = runProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--scale", "--scaling", "--fullscreen", "--seed", "--log", "--headless", "--keys",
          "--keys-file", "--version", "--pupil", "--language", "report"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const auto version = runProgram({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("zeltoraquimbavest 1."), std::string::npos) << version.out;
}

struct BadCase {
    std::vector<std::string> arguments;
    std::string named; // what the one line of standard error must name
};

class BadCommandLine : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, ExitsTwoWithOneLineNamingTheProblem) {
    const auto run = runProgram(GetParam().arguments);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    testing::Values(BadCase{{"--no-such-option"}, "--no-such-option"},
                    BadCase{{"--seed"}, "--seed"}, BadCase{{"--seed", "abc"}, "abc"},
                    BadCase{{"--scale", "0"}, "--scale"}, BadCase{{"--scale", "x"}, "x"},
                    BadCase{{"--log"}, "--log"}, BadCase{{"--headless"}, "--keys"},
                    BadCase{{"--keys", "f10"}, "--headless"},
                    BadCase{{"--headless", "--keys", "f10", "--keys-file", "k.txt"}, "--keys"},
                    BadCase{{"--headless", "--keys", "f10", "--scale", "2"}, "--scale"},
                    BadCase{{"--scaling", "blurry"}, "blurry"}, BadCase{{"--scaling"}, "--scaling"},
                    BadCase{{"--language", "fr"}, "fr"}, BadCase{{"--language"}, "--language"},
                    BadCase{{"--language", "es_ES"}, "es_ES"},
                    BadCase{{"--headless", "--keys", "f10", "--scaling", "nearest"}, "--scaling"},
                    BadCase{{"--headless", "--keys", "idle:1 no-such-token"}, "no-such-token"},
                    BadCase{{"--headless", "--keys", "idle:x"}, "idle:x"},
                    BadCase{{"--headless", "--keys-file", "/nonexistent/keys.txt"},
                            "/nonexistent/keys.txt"},
                    BadCase{{"--headless", "--keys", "f10", "--log", "/nonexistent/dir/log.jsonl"},
                            "/nonexistent/dir/log.jsonl"},
                    BadCase{{"--headless", "--keys", "snap:/nonexistent/dir/a.png f10"},
                            "/nonexistent/dir/a.png"},
                    BadCase{{"--headless", "--keys", "state:/nonexistent/dir/s.json f10"},
                            "/nonexistent/dir/s.json"},
                    BadCase{{"--pupil", "Anna"}, "--pupil needs --log"},
                    BadCase{{"--log", "l.jsonl", "--pupil", ""}, "empty"},
                    BadCase{{"--log", "l.jsonl", "--pupil", " \u00a0 "}, "empty"},
                    BadCase{{"--log", "l.jsonl", "--pupil", "Anna\tRiera"}, "control character"},
                    BadCase{{"--log", "l.jsonl", "--pupil", "Anna\nRiera"}, "control character"},
                    BadCase{{"--log", "l.jsonl", "--pupil", "Ann\xe0"}, "UTF-8"},
                    BadCase{{"--log", "l.jsonl", "--pupil", "\xc0\xaf"}, "UTF-8"},
                    BadCase{{"--log", "l.jsonl", "--pupil", std::string(65, 'a')}, "64"},
                    BadCase{{"--log", "l.jsonl", "--pupil", "\u200b"}, "no visible character"},
                    BadCase{{"--log", "l.jsonl", "--pupil", "\u200b\u200c\u200d\u2060\ufeff"},
                            "no visible character"},
                    BadCase{{"--log", "l.jsonl", "--pupil", "Anna\u202eareiR"}, "bidirectional"},
                    BadCase{{"--log", "l.jsonl", "--pupil", "\u2067Anna\u2069"}, "bidirectional"},
                    BadCase{{"--log", "l.jsonl", "--pupil", "Anna\u0085"}, "control character"}));

TEST(CommandLine, APupilsNameOfSixtyFourCharactersIsTaken) {
    const fs::path dir = freshDirectory("pupil");
    std::string name;
    for (int i = 0; i < 64; ++i) {
        name += "\u00e0"; // two bytes, one character
    }
    const auto run = runProgram(
        {"--headless", "--keys", "f10", "--log", (dir / "log.jsonl").string(), "--pupil", name});
    EXPECT_EQ(run.status, 0) << run.err;
}

// Headless shows Catalan whatever the machine's locale, unless asked; the
// language is the state's last field and the log's start line names it.
TEST(CommandLine, TheLanguageShownIsAskedForOrCatalanHeadless) {
    const fs::path dir = freshDirectory("language");
    const test::ScopedEnvironment all("LC_ALL", nullptr);
    const test::ScopedEnvironment messages("LC_MESSAGES", nullptr);
    const test::ScopedEnvironment languages("LANGUAGE", "es");
    const test::ScopedEnvironment lang("LANG", "es_ES.UTF-8");
    for (const auto& [asked, expected] : {std::pair<const char*, const char*>{nullptr, "ca"},
                                          {"es", "es"},
                                          {"en", "en"},
                                          {"ca", "ca"}}) {
        const fs::path state = dir / (std::string(expected) + "-state.json");
        const fs::path log = dir / (std::string(expected) + "-log.jsonl");
        std::vector<std::string> arguments{"--headless", "--log", log.string(), "--keys",
                                           "state:" + state.string() + " f10"};
        if (asked) {
            arguments.insert(arguments.end(), {"--language", asked});
        }
        const auto run = runProgram(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        std::ifstream stateIn(state);
        const std::string stateText((std::istreambuf_iterator<char>(stateIn)), {});
        EXPECT_TRUE(stateText.ends_with(",\"language\":\"" + std::string(expected) + "\"}\n"))
            << stateText;
        std::ifstream logIn(log);
        std::string start;
        std::getline(logIn, start);
        EXPECT_NE(start.find(",\"language\":\"" + std::string(expected) + "\","), std::string::npos)
            << start;
    }
}

TEST(CommandLine, WindowSizeAndScaling) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<int> scale; // none: the largest that fits the desktop
        Scaling scaling;
    };
    const Case cases[] = {
        {{}, std::nullopt, Scaling::Sharp},
        {{"--scale", "2"}, 2, Scaling::Sharp},
        {{"--scaling", "nearest"}, std::nullopt, Scaling::Nearest},
        {{"--scaling", "sharp", "--scale", "1"}, 1, Scaling::Sharp},
        {{"--fullscreen", "--scaling", "nearest"}, std::nullopt, Scaling::Nearest},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"zeltoraquimbavest"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const auto parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parsed)) << c.arguments.size();
        const auto& options = std::get<ProgramOptions>(parsed);
        EXPECT_EQ(options.scale, c.scale) << c.arguments.size();
        EXPECT_EQ(options.scaling, c.scaling) << c.arguments.size();
    }
}

TEST(CommandLine, F10EndsAHeadlessRunWithStatusZero) {
    const auto run = runProgram({"--headless", "--keys", "f10"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(CommandLine, AScriptThatRunsOutExitsThree) {
    const auto run = runProgram({"--headless", "--keys", "idle:3"});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("key script ended"), std::string::npos) << run.err;
    EXPECT_EQ(lineCount(run.err), 1);
}

TEST(CommandLine, KeysFileIsRead) {
    const fs::path dir = freshDirectory("keysfile");
    std::ofstream(dir / "keys.txt") << "idle:2\nf10\n";
    const auto run = runProgram({"--headless", "--keys-file", (dir / "keys.txt").string()});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(CommandLine, AFailedSnapshotLeavesNoFileBehind) {
    const fs::path dir = freshDirectory("partial");
    fs::create_directories(dir / "taken.png"); // a folder where the picture should go
    const auto run =
        runProgram({"--headless", "--keys", "snap:" + (dir / "taken.png").string() + " f10"});
    EXPECT_EQ(run.status, 2);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir)) {
        left.push_back(entry.path().filename());
    }
    EXPECT_EQ(left, std::vector<fs::path>{"taken.png"});
}

TEST(CommandLine, WindowWithoutDisplaySaysSoAndExitsTwo) {
    const char* saved = getenv("DISPLAY");
    const std::string keep = saved != nullptr ? saved : "";
    const char* savedWayland = getenv("WAYLAND_DISPLAY");
    const std::string keepWayland = savedWayland != nullptr ? savedWayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const auto run = runProgram({});
    if (!keep.empty()) {
        setenv("DISPLAY", keep.c_str(), 1);
    }
    if (!keepWayland.empty()) {
        setenv("WAYLAND_DISPLAY", keepWayland.c_str(), 1);
    }
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

} // namespace
} // namespace zq
