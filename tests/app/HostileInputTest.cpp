// The built program under what a careless or hostile user can give it: rows
// that add up to less than 1, links and special files where snapshots go, runs
// that write the same file at once, a log named twice, a disk that fills, a
// script that never ends or holds a monstrous token, numbers out of range,
// bytes a terminal would act on, signals, FIFOs and closed pipes, and logs
// made to hurt the report.
#include "support/LogEvents.h"
#include "support/RunProgram.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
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

#ifdef ZQ_HOSTILE_SANITIZED
constexpr bool sanitizedBuild = true;
#else
constexpr bool sanitizedBuild = false;
#endif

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
                aLine},
        // A FIFO as the log is refused at once when nothing reads it.
        Refusal{"FifoThatNothingReadsAsTheLog",
                [](const fs::path& dir) {
                    mkfifo((dir / "log.jsonl").c_str(), 0600);
                    return logged(dir, "f10");
                },
                "it is a FIFO that nothing reads",
                {"log.jsonl"}},
        // The log would be appended to the key script it is read from.
        Refusal{
            "KeysFileAsTheLog",
            [](const fs::path& dir) {
                const std::string file = (dir / "log.jsonl").string();
                return std::vector<std::string>{"--headless", "--keys-file", file, "--log", file};
            },
            "--keys-file and --log name the same file",
            {"log.jsonl"},
            "space f10\n"},
        Refusal{"KeysFileAsTheLogThroughALink",
                [](const fs::path& dir) {
                    fs::create_symlink(dir / "log.jsonl", dir / "keys.txt");
                    return std::vector<std::string>{"--headless", "--keys-file",
                                                    (dir / "keys.txt").string(), "--log",
                                                    (dir / "log.jsonl").string()};
                },
                "--keys-file and --log name the same file",
                {"keys.txt", "log.jsonl"},
                "space f10\n"}),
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

// A FIFO whose reader leaves: the writes after that fail as on a full disk,
// once said, and the lesson goes on to its end.
TEST(HostileInput, ALogWhoseReaderLeavesStopsAndTheLessonGoesOn) {
    const fs::path dir = freshDirectory("reader-leaves");
    const fs::path fifo = dir / "log.jsonl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Not the program's: it is to hold no reader of its own.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const fs::path before = dir / "before.json";
    const fs::path after = dir / "after.json";
    StartedProgram program({"--headless", "--log", fifo.string(), "--keys",
                            std::string(pastTitle) + "state:" + before.string() +
                                " idle:20000000 3 type:12 enter 1 N idle:137 space space "
                                "state:" +
                                after.string() + " f10"});
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(before) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(2ms);
    }
    std::string start(4096, '\0');
    start.resize(static_cast<std::size_t>(std::max<ssize_t>(0, read(reader, start.data(), 4096))));
    close(reader);
    const ProgramRun run = program.finish();
    EXPECT_EQ(run.signal, 0) << "a closed pipe is a failed write, not an end";
    EXPECT_EQ(run.status, 0) << run.err;
    expectOnePrintableLine(run.err);
    EXPECT_NE(run.err.find("Broken pipe; the log stops here"), std::string::npos) << run.err;
    EXPECT_EQ(start.rfind("{\"event\":\"start\"", 0), 0u) << start;
    EXPECT_TRUE(fs::exists(after)) << "the lesson went on after the failed write";
    fs::remove_all(dir);
}

// A device takes the log as it comes; standard output whose reader left ends
// no lesson, and the quit still reaches a log that can take it.
TEST(HostileInput, StandardOutputTakesTheLogAndAClosedOneEndsNoLesson) {
    const ProgramRun device = runProgram({"--headless", "--log", "/dev/stdout", "--keys", "f10"});
    EXPECT_EQ(device.status, 0) << device.err;
    EXPECT_EQ(eventNames(test::logEventsOfText(device.out)),
              (std::vector<std::string>{"start", "quit"}));

    const fs::path dir = freshDirectory("closed-output");
    const ProgramRun closed =
        runProgram({"--headless", "--describe", "--log", (dir / "log.jsonl").string(), "--keys",
                    std::string(pastTitle) + "3 type:12 enter f10"},
                   [] {
                       int ends[2];
                       if (pipe(ends) == 0) {
                           close(ends[0]);
                           dup2(ends[1], 1);
                       }
                   });
    EXPECT_EQ(closed.signal, 0) << "no end by SIGPIPE";
    EXPECT_EQ(closed.status, 0) << closed.err;
    EXPECT_EQ(eventNames(logEvents(dir / "log.jsonl")).back(), "quit");
    fs::remove_all(dir);
}

// A FIFO whose reader takes nothing: the program waits for it, and the first
// stop signal ends the wait, and the lesson.
TEST(HostileInput, TheFirstSignalEndsAWaitForTheLogsReader) {
    const fs::path dir = freshDirectory("reader-stalls");
    const fs::path fifo = dir / "log.jsonl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int filler = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    StartedProgram program({"--headless", "--log", fifo.string(), "--keys", "idle:100 f10"});
    std::this_thread::sleep_for(300ms);
    int status = 0;
    EXPECT_EQ(waitpid(program.pid(), &status, WNOHANG), 0) << "it waits for the reader";
    kill(program.pid(), SIGTERM);
    const auto signalled = std::chrono::steady_clock::now();
    const ProgramRun run = program.finish();
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, 5s);
    EXPECT_EQ(run.status, 0) << run.err;
    expectOnePrintableLine(run.err);
    EXPECT_NE(run.err.find("asked to stop while it waited for the log's reader"), std::string::npos)
        << run.err;
    close(filler);
    close(reader);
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
// Hostile logs: a log is handed in by a pupil, so the report takes it as
// outside input. What the report does with each.

struct HostileLog {
    const char* name;
    // Writes the case's files in its folder and gives the report's arguments.
    std::function<std::vector<std::string>(const fs::path&)> arguments;
    int status;
    std::string said; // in standard error
    // What else must hold of the run and the folder.
    std::function<void(const fs::path&, const ProgramRun&)> check;
    std::function<void()> inChild = {};
};

void PrintTo(const HostileLog& c, std::ostream* out) {
    *out << c.name;
}

const std::string startOf = R"({"event":"start","time":"2026-03-02T10:15:00+01:00","pupil":)";
const std::string aCaseLine =
    R"({"event":"case","source":"example","example":12,"frequencies":[1,2,3,4,5,6,7,8,9,10],"t":1})"
    "\n"
    R"({"event":"estimate","pass":1,"target":"MITJANA","arrowColumn":190,"estimate":6.75,"value":7,"accepted":false,"t":3})"
    "\n";

// A class's log: a session of each named pupil (JSON strings), a case each.
std::string classLog(const std::vector<std::string>& pupils) {
    std::string text;
    for (const std::string& pupil : pupils) {
        text += startOf + pupil + ",\"t\":0}\n" + aCaseLine;
    }
    return text;
}

std::vector<std::string> reportOf(const fs::path& dir, const std::string& text) {
    writeFile(dir / "log.jsonl", text);
    return {"report", "-o", (dir / "report.html").string(), (dir / "log.jsonl").string()};
}

std::string longestRun(const std::string& text, char c) {
    std::size_t best = 0;
    for (std::size_t i = 0, run = 0; i < text.size(); ++i) {
        run = text[i] == c ? run + 1 : 0;
        best = std::max(best, run);
    }
    return std::to_string(best);
}

class HostileLogs : public testing::TestWithParam<HostileLog> {};

TEST_P(HostileLogs, AreReadSafely) {
    const HostileLog& c = GetParam();
    const fs::path dir = freshDirectory(c.name);
    const ProgramRun run = runProgram(c.arguments(dir), c.inChild);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err.substr(0, 2000);
    EXPECT_LE(lineCount(run.err), 22) << "at most 20 listed";
    c.check(dir, run);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileLogs,
    testing::Values(
        // The program takes names of 64 characters; a longer one is shown cut,
        // never at its full length.
        HostileLog{"LongName",
                   [](const fs::path& dir) {
                       return reportOf(dir, classLog({"\"" + std::string(16000, 'x') + "\""}));
                   },
                   0, "",
                   [](const fs::path& dir, const ProgramRun&) {
                       const std::string html = readFile(dir / "report.html");
                       EXPECT_EQ(longestRun(html, 'x'), "64");
                       EXPECT_NE(html.find(std::string(64, 'x') + "\u2026"), std::string::npos);
                       EXPECT_LT(html.size(), 100'000u);
                   }},
        // A line of more than 16 KiB (here a name of 64 KiB) is skipped unread.
        HostileLog{"NameOf64KiB",
                   [](const fs::path& dir) {
                       return reportOf(dir, classLog({"\"" + std::string(65536, 'x') + "\""}));
                   },
                   0, "log.jsonl:1: skipped: longer than 16 KiB, not read",
                   [](const fs::path& dir, const ProgramRun& run) {
                       EXPECT_EQ(lineCount(run.err), 1) << run.err;
                       EXPECT_EQ(readFile(dir / "report.html").find("xxxxxxxx"), std::string::npos);
                   }},
        // Characters that show nothing or turn the text around are written out.
        HostileLog{
            "InvisibleAndBidirectionalNames",
            [](const fs::path& dir) {
                return reportOf(
                    dir, classLog({R"("\u202eanaM")", R"("\u200b")", R"("Pere\u001b[2J\u0007")"}));
            },
            0, "",
            [](const fs::path& dir, const ProgramRun&) {
                const std::string html = readFile(dir / "report.html");
                for (const char* shown : {"[U+202E]anaM", "[U+200B]", "Pere[U+001B][2J[U+0007]"}) {
                    EXPECT_NE(html.find(shown), std::string::npos) << shown;
                }
                for (const char* raw : {"\xE2\x80\xAE", "\xE2\x80\x8B", "\x1b", "\x07"}) {
                    EXPECT_EQ(html.find(raw), std::string::npos);
                }
            }},
        // Names a spreadsheet would run are text in the page.
        HostileLog{
            "FormulaNames",
            [](const fs::path& dir) {
                return reportOf(dir, classLog({R"("=2+2")", R"j("=HYPERLINK(\"http://x\")")j"}));
            },
            0, "",
            [](const fs::path& dir, const ProgramRun&) {
                const std::string html = readFile(dir / "report.html");
                EXPECT_NE(html.find(">=2+2<"), std::string::npos);
                EXPECT_NE(html.find("=HYPERLINK(&quot;http://x&quot;)"), std::string::npos);
            }},
        // One line of 64 MiB of "[" is skipped without being parsed: no more
        // memory than about the log itself.
        HostileLog{"OneLineOf64MiB",
                   [](const fs::path& dir) {
                       writeFile(dir / "log.jsonl", std::string((64u << 20) - 1, '['));
                       return std::vector<std::string>{"report", (dir / "log.jsonl").string()};
                   },
                   2, "skipped: longer than 16 KiB",
                   [](const fs::path&, const ProgramRun& run) {
                       std::printf("a log of one line of 64 MiB: peak resident memory %ld KiB\n",
                                   run.maxRssKiB);
                       // Under AddressSanitizer every allocation carries its shadow.
                       if (!sanitizedBuild) {
                           EXPECT_LT(run.maxRssKiB, 4 * 64 * 1024);
                       }
                       EXPECT_TRUE(run.out.empty());
                   }},
        // Megabytes of junk: the first 20 skipped lines listed, then their count.
        HostileLog{"JunkLines",
                   [](const fs::path& dir) {
                       std::string text = classLog({R"("Anna")"});
                       while (text.size() < (1u << 20)) {
                           text += "junk\n[\n";
                       }
                       return reportOf(dir, text);
                   },
                   0, "zeltoraquimbavest: ... and ",
                   [](const fs::path& dir, const ProgramRun& run) {
                       const std::string html = readFile(dir / "report.html");
                       EXPECT_EQ(lineCount(run.err), 21);
                       EXPECT_NE(html.find(" línies més</li>"), std::string::npos);
                       EXPECT_LT(html.size(), 100'000u);
                   }},
        // A source that is none of the four, impossible numbers.
        HostileLog{
            "ValuesOutsideTheirMeaning",
            [](const fs::path& dir) {
                return reportOf(
                    dir,
                    classLog({R"("Anna")"}) +
                        R"({"event":"case","source":"teacher","frequencies":[1,1,1,1,1,1,1,1,1,1]})"
                        "\n"
                        R"({"event":"case","source":"random","frequencies":[15,1,1,1,1,1,1,1,1,1]})"
                        "\n"
                        R"({"event":"abandon","t":-1})"
                        "\n");
            },
            0, "log.jsonl:6: skipped: abandon with a bad \"t\"",
            [](const fs::path&, const ProgramRun& run) {
                EXPECT_NE(run.err.find("log.jsonl:4: skipped: case with a bad \"source\""),
                          std::string::npos);
                EXPECT_NE(run.err.find("log.jsonl:5: skipped: case with a bad \"frequencies\""),
                          std::string::npos);
            }},
        // A FIFO that no program writes to is an empty log, read at once.
        HostileLog{"FifoAsALog",
                   [](const fs::path& dir) {
                       mkfifo((dir / "log.jsonl").c_str(), 0600);
                       return std::vector<std::string>{"report", (dir / "log.jsonl").string()};
                   },
                   2, "no event in the logs",
                   [](const fs::path&, const ProgramRun& run) {
                       EXPECT_EQ(lineCount(run.err), 1) << run.err;
                   }},
        // The report's reader leaves: a failed write, said, not an end by SIGPIPE.
        HostileLog{"BrokenPipe",
                   [](const fs::path& dir) {
                       writeFile(dir / "log.jsonl", classLog({R"("Anna")"}));
                       return std::vector<std::string>{"report", (dir / "log.jsonl").string()};
                   },
                   2, "cannot write the report to standard output",
                   [](const fs::path&, const ProgramRun& run) {
                       EXPECT_EQ(lineCount(run.err), 1) << run.err;
                   },
                   [] {
                       int ends[2];
                       if (pipe(ends) == 0) {
                           close(ends[0]);
                           dup2(ends[1], 1);
                       }
                   }},
        // Under a file size limit: one line, and no file of the report's left.
        HostileLog{
            "FileSizeLimit",
            [](const fs::path& dir) {
                writeFile(dir / "log.jsonl", classLog({R"("Anna")"}));
                return std::vector<std::string>{"report",
                                                "-o",
                                                (dir / "report.html").string(),
                                                "--csv",
                                                (dir / "report.csv").string(),
                                                (dir / "log.jsonl").string()};
            },
            2, "File too large",
            [](const fs::path& dir, const ProgramRun& run) {
                EXPECT_EQ(lineCount(run.err), 1) << run.err;
                // The page is larger than the limit, the CSV is not.
                EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"log.jsonl", "report.csv"}));
            },
            [] {
                // Room for the line on standard error, a file too.
                const rlimit size{4096, 4096};
                setrlimit(RLIMIT_FSIZE, &size);
            }}),
    [](const testing::TestParamInfo<HostileLog>& info) { return std::string(info.param.name); });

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
