// The built program under what a careless or hostile user can give it: rows
// that add up to less than 1, links and special files where snapshots go, runs
// that write the same file at once, a log named twice, a disk that fills, a
// script that never ends or holds a monstrous token, numbers out of range,
// bytes a terminal would act on, and signals.
#include "support/LogEvents.h"
#include "support/RunProgram.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define ZQ_HOSTILE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZQ_HOSTILE_SANITIZED 1
#endif
#endif

namespace zq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::eventNames;
using test::lineCount;
using test::logEvents;
using test::ProgramRun;
using test::runProgram;
using test::StartedProgram;
using namespace std::chrono_literals;

constexpr const char* pastTitle = "space space space space space ";

fs::path freshDirectory(const std::string& name) {
    static int serial = 0;
    const fs::path dir = fs::temp_directory_path() / ("zq-hostile-" + std::to_string(getpid()) +
                                                      "-" + std::to_string(++serial) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file of zero bytes for which the disk keeps no blocks.
void sparseFile(const fs::path& path, std::uintmax_t size) {
    std::ofstream{path};
    fs::resize_file(path, size);
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Standard error as one line of printable text: nothing a terminal acts on.
void expectOnePrintableLine(const std::string& err) {
    EXPECT_EQ(lineCount(err), 1) << err;
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), '\n');
    for (std::size_t i = 0; i + 1 < err.size(); ++i) {
        const auto c = static_cast<unsigned char>(err[i]);
        EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << int(c) << " at " << i << " of " << err;
    }
}

// ---------------------------------------------------------------------------
// Refused before the program starts: status 2, one line saying what, and the
// files as they were (a log named but refused is not left behind).

struct Refusal {
    const char* name;
    // The arguments, given the case's own folder (where it may make files first).
    std::function<std::vector<std::string>(const fs::path&)> arguments;
    std::string named;              // what the line must show
    std::vector<std::string> files; // what the folder holds afterwards
    std::string logBefore = "";     // a log.jsonl made first with this text, if any
};

void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

class RefusedBeforeTheStart : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedBeforeTheStart, ExitsTwoWithOneLineAndTouchesNoFile) {
    const Refusal& c = GetParam();
    const fs::path dir = freshDirectory(c.name);
    if (!c.logBefore.empty()) {
        writeFile(dir / "log.jsonl", c.logBefore);
    }
    const ProgramRun run = runProgram(c.arguments(dir));
    EXPECT_EQ(run.status, 2) << run.err;
    expectOnePrintableLine(run.err);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_LT(run.err.size(), 400u) << "a long token or path is cut";
    EXPECT_EQ(namesIn(dir), c.files);
    if (!c.logBefore.empty()) {
        EXPECT_EQ(readFile(dir / "log.jsonl"), c.logBefore);
    }
    fs::remove_all(dir);
}

std::vector<std::string> headless(const std::string& keys) {
    return {"--headless", "--keys", keys};
}

std::vector<std::string> logged(const fs::path& dir, const std::string& keys) {
    return {"--headless", "--log", (dir / "log.jsonl").string(), "--keys", keys};
}

const std::string aLine = "{\"event\":\"quit\"}\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBeforeTheStart,
    testing::Values(
        // A token longer than 64 KiB, even one that types what it holds.
        Refusal{"LongToken",
                [](const fs::path&) { return headless("type:" + std::string(65532, 'a')); },
                "64 KiB",
                {}},
        // A key script file that never ends, or would take more than 64 MiB.
        Refusal{"EndlessFile",
                [](const fs::path&) {
                    return std::vector<std::string>{"--headless", "--keys-file", "/dev/zero"};
                },
                "longer than 64 MiB",
                {}},
        Refusal{"FileOver64MiB",
                [](const fs::path& dir) {
                    sparseFile(dir / "k.txt", 64 * 1024 * 1024 + 1);
                    return std::vector<std::string>{"--headless", "--keys-file",
                                                    (dir / "k.txt").string()};
                },
                "longer than 64 MiB",
                {"k.txt"}},
        Refusal{"FolderAsKeysFile",
                [](const fs::path& dir) {
                    return std::vector<std::string>{"--headless", "--keys-file", dir.string()};
                },
                "cannot read key script file",
                {}},
        // Idle runs of more than a thousand million polls; that many is taken.
        Refusal{"IdleAboveTheLimit",
                [](const fs::path&) { return headless("idle:1000000001"); },
                "idle:1000000001",
                {}},
        Refusal{"IdleOfMillennia",
                [](const fs::path&) { return headless("idle:9223372036854775807"); },
                "from 0 to 1000000000",
                {}},
        Refusal{"IdleAtTheLimitIsTaken",
                [](const fs::path&) { return headless("idle:1000000000 no-such-key"); },
                "token 2 \"no-such-key\"",
                {}},
        // Seeds outside 0..2^64-1.
        Refusal{"NegativeSeed",
                [](const fs::path&) {
                    return std::vector<std::string>{"--seed", "-1", "--headless", "--keys", "f10"};
                },
                "--seed -1",
                {}},
        Refusal{"SeedBeyond64Bits",
                [](const fs::path&) {
                    return std::vector<std::string>{"--seed", "18446744073709551616", "--headless",
                                                    "--keys", "f10"};
                },
                "18446744073709551616",
                {}},
        // A byte order mark is skipped at the start of a file only.
        Refusal{"ByteOrderMarkInsideAFile",
                [](const fs::path& dir) {
                    writeFile(dir / "k.txt", "f1 \xEF\xBB\xBF"
                                             "f10");
                    return std::vector<std::string>{"--headless", "--keys-file",
                                                    (dir / "k.txt").string()};
                },
                "token 2",
                {"k.txt"}},
        // Bytes a terminal would act on are shown escaped, a NUL included.
        Refusal{"EscapeSequenceInAToken",
                [](const fs::path&) { return headless("space \x1b[2J\x07gone"); },
                "\"\\x1b[2J\\x07gone\"",
                {}},
        Refusal{"NulInAKeysFile",
                [](const fs::path& dir) {
                    writeFile(dir / "k.txt", std::string("f1\0x f10", 8));
                    return std::vector<std::string>{"--headless", "--keys-file",
                                                    (dir / "k.txt").string()};
                },
                "\"f1\\x00x\": unknown key token",
                {"k.txt"}},
        Refusal{"NewlineInALogPath",
                [](const fs::path& dir) {
                    return std::vector<std::string>{"--headless", "--log",
                                                    (dir / "none\n/log.jsonl").string(), "--keys",
                                                    "f10"};
                },
                "none\\n/log.jsonl",
                {}},
        Refusal{"LongPathIsCut",
                [](const fs::path& dir) {
                    return std::vector<std::string>{"--headless", "--log",
                                                    (dir / std::string(300, 'p') / "log").string(),
                                                    "--keys", "f10"};
                },
                "ppp...",
                {}},
        // A snapshot or state over the log, under its own name or another, is
        // refused before the first key (each script starts with F10).
        Refusal{"StateOverTheLog",
                [](const fs::path& dir) {
                    return logged(dir, "f10 state:" + (dir / "log.jsonl").string());
                },
                "writes the file of --log",
                {}},
        Refusal{"SnapOverTheLogLateInTheScript",
                [](const fs::path& dir) {
                    return logged(dir,
                                  "f10 space space space snap:" + (dir / "log.jsonl").string());
                },
                "token 5",
                {}},
        Refusal{"StateOverTheLogByAnotherPath",
                [](const fs::path& dir) {
                    fs::create_directories(dir / "sub");
                    return logged(dir, "f10 state:" + (dir / "sub" / ".." / "log.jsonl").string());
                },
                "writes the file of --log",
                {"sub"}},
        Refusal{"StateOverTheLogThroughALink",
                [](const fs::path& dir) {
                    fs::create_symlink(dir / "log.jsonl", dir / "alias.json");
                    return logged(dir, "f10 state:" + (dir / "alias.json").string());
                },
                "alias.json",
                {"alias.json", "log.jsonl"},
                aLine},
        Refusal{"StateOverALogNotYetMadeThroughALink",
                [](const fs::path& dir) {
                    fs::create_symlink(dir / "log.jsonl", dir / "alias.json");
                    return logged(dir, "f10 state:" + (dir / "alias.json").string());
                },
                "alias.json",
                {"alias.json"}},
        Refusal{"SnapOverAHardLinkOfTheLog",
                [](const fs::path& dir) {
                    writeFile(dir / "log.jsonl", aLine);
                    fs::create_hard_link(dir / "log.jsonl", dir / "other.png");
                    return logged(dir, "f10 snap:" + (dir / "other.png").string());
                },
                "other.png",
                {"log.jsonl", "other.png"},
                aLine}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Inputs that run to the end as they should.

TEST(HostileInput, ARowBelowOneIsTypedAgainAndTheLessonGoesOn) {
    const fs::path dir = freshDirectory("below-one");
    const std::string log = (dir / "log.jsonl").string();
    // .5 and nine Enters, then .9 last: both refused; then 1 and nine zeros.
    const std::string row1 = "type:.5 enter enter enter enter enter enter enter enter enter enter";
    const std::string row2 = "enter enter enter enter enter enter enter enter enter type:.9 enter";
    const std::string row3 = "1 enter enter enter enter enter enter enter enter enter enter";
    const ProgramRun run = runProgram(
        {"--headless", "--log", log, "--keys",
         std::string(pastTitle) + "1 " + row1 + " state:" + (dir / "again.json").string() + " " +
             row2 + " " + row3 + " state:" + (dir / "options.json").string() + " f10"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const json again = json::parse(readFile(dir / "again.json"));
    EXPECT_EQ(again["beeps"], 1);
    EXPECT_EQ(again["cursor"]["row"], 18);
    EXPECT_EQ(again["cursor"]["column"], 14) << "back in the first field";
    const json options = json::parse(readFile(dir / "options.json"));
    EXPECT_EQ(options["beeps"], 2);
    EXPECT_EQ(options["stats"]["total"], 1);
    const std::vector<json> events = logEvents(log);
    ASSERT_EQ(eventNames(events), (std::vector<std::string>{"start", "case", "quit"}));
    EXPECT_EQ(events[1]["frequencies"], json::parse("[1,0,0,0,0,0,0,0,0,0]"));
    fs::remove_all(dir);
}

TEST(HostileInput, AByteOrderMarkStartingAKeysFileIsSkipped) {
    const fs::path dir = freshDirectory("bom");
    writeFile(dir / "k.txt", "\xEF\xBB\xBF"
                             "f10\n");
    const ProgramRun run = runProgram({"--headless", "--keys-file", (dir / "k.txt").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    fs::remove_all(dir);
}

TEST(HostileInput, TheLargestSeedAndALongestTokenAreTaken) {
    const ProgramRun run = runProgram({"--seed", "18446744073709551615", "--headless", "--keys",
                                       "type:" + std::string(65536 - 5, 'a') + " f10"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

// ---------------------------------------------------------------------------
// Snapshots and states: never through a link, straight into special files,
// whole under concurrent runs.

TEST(HostileInput, ALinkWhereATemporaryFileUsedToGoIsLeftAlone) {
    const fs::path dir = freshDirectory("link");
    writeFile(dir / "victim", "keep me");
    fs::create_symlink(dir / "victim", dir / "out.png.partial");
    fs::create_symlink(dir / "victim", dir / "out.json");
    const ProgramRun run = runProgram(
        {"--headless", "--keys",
         "snap:" + (dir / "out.png").string() + " state:" + (dir / "out.json").string() + " f10"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "victim"), "keep me");
    EXPECT_EQ(readFile(dir / "out.png").substr(1, 3), "PNG");
    EXPECT_TRUE(fs::is_symlink(dir / "out.png.partial"));
    // A link named as the target is replaced by the file; what it named is not.
    EXPECT_FALSE(fs::is_symlink(dir / "out.json"));
    EXPECT_EQ(json::parse(readFile(dir / "out.json"))["mode"], "text");
    EXPECT_EQ(namesIn(dir),
              (std::vector<std::string>{"out.json", "out.png", "out.png.partial", "victim"}));
    fs::remove_all(dir);
}

TEST(HostileInput, AFifoTakesTheStateStraightAndStaysAFifo) {
    const fs::path dir = freshDirectory("fifo");
    const fs::path fifo = dir / "state.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Open for reading first, so that the program's open finds a reader.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    StartedProgram program({"--headless", "--keys", "state:" + fifo.string() + " f10"});
    const ProgramRun run = program.finish();
    const std::string text = test::drain(reader);
    close(reader);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(text)["mode"], "text");
    struct stat st {};
    ASSERT_EQ(stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"state.fifo"});
    fs::remove_all(dir);
}

TEST(HostileInput, ADeviceNodeTakesTheSnapshotAndStaysADevice) {
    const fs::path dir = freshDirectory("device");
    const fs::path device = dir / "null";
    // The null device's numbers, made in a folder of the test's own.
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    const ProgramRun run = runProgram(
        {"--headless", "--keys", "snap:" + device.string() + " state:" + device.string() + " f10"});
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat st {};
    ASSERT_EQ(stat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"null"});
    fs::remove_all(dir);
}

TEST(HostileInput, RunsWritingTheSamePathAtOnceAllLeaveWholeFiles) {
    const fs::path dir = freshDirectory("concurrent");
    const std::string shared = (dir / "shared.json").string();
    std::string keys;
    for (int i = 0; i < 40; ++i) {
        keys += "state:" + shared + " space ";
    }
    keys += "f10";
    std::vector<std::unique_ptr<StartedProgram>> programs;
    for (int i = 0; i < 4; ++i) {
        programs.push_back(std::make_unique<StartedProgram>(
            std::vector<std::string>{"--headless", "--keys", keys}));
    }
    // Whatever a reader finds there meanwhile is a whole state.
    int reads = 0;
    const auto anyRunning = [&] {
        return std::any_of(programs.begin(), programs.end(),
                           [](const auto& p) { return p->running(); });
    };
    while (anyRunning()) {
        const std::string text = readFile(shared);
        if (!text.empty()) {
            ++reads;
            EXPECT_TRUE(json::accept(text)) << text.size() << " bytes of a half file";
        }
    }
    for (const auto& program : programs) {
        const ProgramRun run = program->finish();
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
    EXPECT_TRUE(json::accept(readFile(shared)));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"shared.json"}) << "no temporary file left";
    std::printf("concurrent runs: %d reads of the shared state while they wrote\n", reads);
    fs::remove_all(dir);
}

// ---------------------------------------------------------------------------
// The log.

TEST(HostileInput, ALogThatCannotGrowEndsWithItsLastWholeLine) {
    const fs::path dir = freshDirectory("full");
    const fs::path log = dir / "log.jsonl";
    std::string before;
    for (int i = 0; i < 20; ++i) {
        before += aLine;
    }
    writeFile(log, before);
    // Room for 40 bytes more: the first line the run writes does not fit whole.
    const rlim_t limit = before.size() + 40;
    const ProgramRun run =
        runProgram({"--headless", "--log", log.string(), "--keys",
                    std::string(pastTitle) + "3 type:12 enter 1 N idle:137 space space f10"},
                   [limit] {
                       const rlimit size{limit, limit};
                       setrlimit(RLIMIT_FSIZE, &size);
                   });
    EXPECT_EQ(run.signal, 0) << "a write past the limit is a failed write, not an end";
    EXPECT_EQ(run.status, 0) << run.err;
    expectOnePrintableLine(run.err);
    EXPECT_NE(run.err.find("log file"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(log), before) << "the part of a line that went in is cut off again";
    fs::remove_all(dir);
}

TEST(HostileInput, NoLogIsLeftWhenTheWindowCannotOpen) {
    const fs::path dir = freshDirectory("nowindow");
    writeFile(dir / "old.jsonl", aLine);
    const test::ScopedEnvironment display("DISPLAY", nullptr);
    const test::ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    for (const char* name : {"new.jsonl", "old.jsonl"}) {
        const ProgramRun run = runProgram({"--log", (dir / name).string()});
        EXPECT_EQ(run.status, 2) << run.err;
        expectOnePrintableLine(run.err);
    }
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"old.jsonl"});
    EXPECT_EQ(readFile(dir / "old.jsonl"), aLine);
    fs::remove_all(dir);
}

// ---------------------------------------------------------------------------
// Signals end the lesson as closing the window does.

class EndedBySignal : public testing::TestWithParam<int> {};

TEST_P(EndedBySignal, LogsTheQuitLeavesNoTemporaryFileAndExitsZero) {
    const fs::path dir = freshDirectory("signal-" + std::to_string(GetParam()));
    const fs::path state = dir / "state.json";
    // States written again and again while the polls go by.
    std::string keys;
    for (int i = 0; i < 200; ++i) {
        keys += "state:" + state.string() + " idle:20000 ";
    }
    StartedProgram program(
        {"--headless", "--log", (dir / "log.jsonl").string(), "--keys", keys + "idle:1000000000"});
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(state) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(fs::exists(state)) << "the run never wrote its first state";
    kill(program.pid(), GetParam());
    const ProgramRun run = program.finish();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_EQ(eventNames(logEvents(dir / "log.jsonl")),
              (std::vector<std::string>{"start", "quit"}));
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"log.jsonl", "state.json"}));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// ---------------------------------------------------------------------------
// Memory.

TEST(HostileInput, AScriptOfTwentyMegabytesTakesLittleMoreMemoryThanItsSize) {
    const fs::path dir = freshDirectory("memory");
    const fs::path keys = dir / "keys.txt";
#ifdef ZQ_HOSTILE_SANITIZED
    // Unoptimised and checked at every step the run would take minutes; the
    // figure that counts is the one of the plain build.
    constexpr std::size_t size = 1'000'000;
#else
    constexpr std::size_t size = 20'000'000;
#endif
    {
        std::string text;
        text.reserve(size);
        while (text.size() < size) {
            text += "a ";
        }
        writeFile(keys, text);
    }
    const ProgramRun run = runProgram({"--headless", "--keys-file", keys.string()});
    EXPECT_EQ(run.status, 3) << run.err;
    const long limitKiB = static_cast<long>(3 * size / 1024) + 32 * 1024;
    std::printf("a script of %zu bytes: peak resident memory %ld KiB (limit %ld KiB)\n", size,
                run.maxRssKiB, limitKiB);
#ifndef ZQ_HOSTILE_SANITIZED
    // Under AddressSanitizer every allocation carries its shadow and redzones.
    EXPECT_LT(run.maxRssKiB, limitKiB);
#endif
    fs::remove_all(dir);
}

#ifndef ZQ_HOSTILE_SANITIZED
// AddressSanitizer cannot start under a limit of the address space.
TEST(HostileInput, RunningOutOfMemoryIsSaidInOneLine) {
    const fs::path dir = freshDirectory("oom");
    const fs::path keys = dir / "keys.txt";
    // As long as a script may be: more than the memory left to the run.
    sparseFile(keys, 64 * 1024 * 1024);
    const ProgramRun run = runProgram({"--headless", "--keys-file", keys.string()}, [] {
        const rlim_t limit = 60 * 1024 * 1024;
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
    });
    EXPECT_EQ(run.status, 2) << run.err;
    expectOnePrintableLine(run.err);
    EXPECT_NE(run.err.find("out of memory"), std::string::npos) << run.err;
    fs::remove_all(dir);
}
#endif

} // namespace
} // namespace zq
