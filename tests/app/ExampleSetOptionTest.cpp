// --examples FILE as a teacher meets it: a good set is taken and kept for the
// program, a bad one ends the program before it starts, with one line that
// names the file, the line and what is wrong.
#include "app/CommandLine.h"
#include "support/FreshDirectory.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

namespace zq {
namespace {

namespace fs = std::filesystem;
using test::lineCount;
using test::runProgram;

fs::path freshDirectory(const std::string& name) {
    return test::freshDirectory("examples", name);
}

// Binary mode keeps carriage returns and invalid bytes exactly as given. The stream closes within
// its statement, so the file is complete when the path is returned.
fs::path writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Everything a spreadsheet may add to a good set: a byte order mark, CRLF line ends, empty cells
// after the title and a decimal comma in "2,5". The comment line before the title has to be
// skipped as well.
const std::string goodSet = "\xEF\xBB\xBF# 2n B\r\n"
                            "Famílies de 2n B;;;;;;;;;;\r\n"
                            "Germans;0;8;9;4;2;1;0;0;0;0\r\n"
                            "Hores d'esport;0;1;2;3;4;5;4;3;2,5;1\r\n";

TEST(ExamplesOption, AGoodSetIsKeptAndTheProgramRuns) {
    const fs::path set = writeFile(freshDirectory("good") / "classe.csv", goodSet);
    const std::string path = set.string();
    const char* argv[] = {"zeltoraquimbavest", "--examples", path.c_str()};
    const auto parsed = parseCommandLine(3, argv);
    // The message after the check is evaluated only on failure, when the result does hold an
    // EarlyExit.
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parsed))
        << std::get<EarlyExit>(parsed).message;
    const auto& examples = std::get<ProgramOptions>(parsed).examples;
    ASSERT_TRUE(examples.has_value());
    EXPECT_EQ(examples->title, "Famílies de 2n B");
    ASSERT_EQ(examples->examples.size(), 2u);
    EXPECT_EQ(examples->examples[1].name, "Hores d'esport");
    // The table is indexed by X, from 1: entry 9 is the ninth number of the row, "2,5", read as
    // 2.5.
    EXPECT_EQ(examples->examples[1].table[9], 2.5f);

    // The same file through the whole program, since parsing alone does not show that a run with
    // the set reaches its end.
    const auto run = runProgram({"--headless", "--keys", "f10", "--examples", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(ExamplesOption, HelpNamesIt) {
    const auto help = runProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--examples"), std::string::npos) << help.out;
}

TEST(ExamplesOption, WithoutItThereIsNoSet) {
    const char* argv[] = {"zeltoraquimbavest"};
    const auto parsed = parseCommandLine(1, argv);
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parsed));
    EXPECT_FALSE(std::get<ProgramOptions>(parsed).examples.has_value());
}

// A file to write and the exact complaint it must bring. The file name also names the case's
// folder, so it must differ from row to row.
struct BadSet {
    const char* file;
    std::string text;
    std::string line; // what follows "zeltoraquimbavest: " and the file's path
};

class BadSetFile : public testing::TestWithParam<BadSet> {};

TEST_P(BadSetFile, EndsTheProgramBeforeItStartsWithOneLine) {
    // A folder of its own: the cases of the table may run at the same time.
    const fs::path dir = freshDirectory(std::string("bad-") + GetParam().file);
    const fs::path set = writeFile(dir / GetParam().file, GetParam().text);
    // Headless, so that a set that were taken would run the script and end in 0.
    const auto run = runProgram({"--headless", "--keys", "f10", "--examples", set.string()});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    // Compares the whole of standard error, so a change of wording in the reader has to be made in
    // the table too.
    EXPECT_EQ(run.err, "zeltoraquimbavest: " + set.string() + GetParam().line + "\n");
    EXPECT_TRUE(run.out.empty()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSetFile,
    testing::Values(
        BadSet{"few.csv", "T\nA;1;2;3;4;5;6;7;8;9\n",
               ":2: too few numbers: 9 after the name, and a distribution has 10 frequencies"},
        BadSet{"range.csv", "# c\nT\n\nA;1;2;3;4;5;6;7;8;9;15\n",
               ":4: the frequency of X = 10, \"15\", is not between 0 and 14"},
        BadSet{"latin1.txt", "Fam\xEDlies\nA;1;2;3;4;5;6;7;8;9;10\n",
               ":1: byte 4 of the line (0xED) is not UTF-8: save the file as UTF-8 text"},
        BadSet{"control.csv", "T\n\"A\x1b[2J\";1;2;3;4;5;6;7;8;9;10\n",
               ":2: the name \"A\\x1b[2J\" holds U+001B, which the screen cannot show"},
        BadSet{"empty.csv", "", ":1: the set is empty: it has no title and no distribution"},
        BadSet{"title-only.csv", "T\n", ":1: the set has a title and no distribution after it"}));

// The file name holds a real newline, which must be shown as a backslash and an n, or the
// complaint would break into two lines. The empty file is there only to bring a refusal.
TEST(ExamplesOption, APathIsShownOnOneLine) {
    const fs::path set = writeFile(freshDirectory("path") / "a\nb.csv", "");
    const auto run = runProgram({"--examples", set.string()});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("a\\nb.csv:1: the set is empty"), std::string::npos) << run.err;
}

TEST(ExamplesOption, AFileThatCannotBeReadOrIsTooLongIsRefused) {
    const fs::path dir = freshDirectory("unreadable");
    // One byte past the limit. /dev/zero below has no end at all, so the reader has to stop by
    // counting what it has read.
    const fs::path long_ = writeFile(dir / "long.csv", std::string(1024 * 1024 + 1, '#'));
    for (const auto& [path, says] :
         {std::pair<std::string, std::string>{"/nonexistent/set.csv", "No such file"},
          {dir.string(), "Is a directory"},
          {long_.string(), "longer than 1 MiB"},
          {"/dev/zero", "longer than 1 MiB"}}) {
        const auto run = runProgram({"--examples", path});
        EXPECT_EQ(run.status, 2) << path << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        // Searching backwards from position 0 can match only at the start, so this is a test of
        // the prefix. The path is followed directly by a colon and a space, with no line number,
        // as no line is to blame.
        EXPECT_EQ(run.err.rfind("zeltoraquimbavest: " + path + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    }
    const auto missing = runProgram({"--examples"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("--examples"), std::string::npos) << missing.err;
}

} // namespace
} // namespace zq
