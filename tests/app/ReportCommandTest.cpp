// The report command of the built program: what it reads, writes and says.
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace zq {
namespace {

namespace fs = std::filesystem;
using test::lineCount;
using test::runProgram;

// ZQ_SOURCE_DIR comes from the build, so the fixture logs are found whatever directory the tests
// are started in.
const fs::path fixture = fs::path(ZQ_SOURCE_DIR) / "tests/report/fixture";

std::string fixtureLog(const char* name) {
    return (fixture / name).string();
}

// Reads the bytes as they are, so two outputs can be compared exactly. A file that cannot be
// opened gives an empty string and no error, so a test that only compares two files also needs a
// check that they hold something.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a folder of its own under the system's temporary folder, named after the test,
// so that tests running at the same time do not meet in it. file() only builds a path there and
// creates nothing.
class ReportCommand : public testing::Test {
  protected:
    void SetUp() override {
        // For a parameterised test the name holds a slash, as in
        // "WithStatusTwoAndWritesNothing/NoLogGiven", so this is then a folder inside another.
        // That is why create_directories is needed below, which makes the missing parent too.
        dir_ = fs::temp_directory_path() /
               ("zq-report-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached TearDown. What it left must go first, because some
        // tests check that an output file does not exist.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(ReportCommand, WritesThePageAndTheCsvAndNamesTheBadLines) {
    const auto run =
        runProgram({"report", "-o", file("informe.html"), "--csv", file("classe.csv"), "--xlsx",
                    file("classe.xlsx"), fixtureLog("anna.jsonl"), fixtureLog("anna-tarda.jsonl"),
                    fixtureLog("nuria.jsonl"), fixtureLog("pere.log"), fixtureLog("joan.jsonl")});
    // Skipped lines are warnings: the report is still made and the status stays 0.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    // The whole of standard error is compared, so the logs that are not named here must cause no
    // message. The messages follow the order of the arguments, nuria before joan, and each gives
    // the log, the line number and the reason.
    EXPECT_EQ(run.err, "zeltoraquimbavest: " + fixtureLog("nuria.jsonl") +
                           ":7: skipped: not JSON\n"
                           "zeltoraquimbavest: " +
                           fixtureLog("joan.jsonl") +
                           ":3: skipped: estimate without \"value\", \"accepted\"\n"
                           "zeltoraquimbavest: " +
                           fixtureLog("joan.jsonl") +
                           ":6: skipped: cut off at the end of the log\n");
    const std::string html = readWhole(file("informe.html"));
    // rfind with position 0 can only match at the very start, so this tests a prefix without
    // searching the whole page.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("Resultats per paràmetre"), std::string::npos);
    const std::string csv = readWhole(file("classe.csv"));
    // Only the leading columns are fixed here; the text ends in a comma, so more columns follow
    // "checks".
    EXPECT_EQ(csv.rfind("pupil,session,case,source,example,frequencies,target,pass,checks,", 0),
              0u);
    EXPECT_EQ(lineCount(csv), 12); // the header and 11 estimations
    // A zip archive (its readers are tested by workbook-readers.py).
    EXPECT_EQ(readWhole(file("classe.xlsx")).rfind("PK\x03\x04", 0), 0u);
}

TEST_F(ReportCommand, WithoutAFileThePageGoesToStandardOutput) {
    const auto run = runProgram({"report", fixtureLog("anna.jsonl")});
    // Standard output holds the page alone and standard error stays empty, so the output can be
    // sent straight to a file.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_EQ(run.out.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(run.out.find("</html>"), std::string::npos);
}

TEST_F(ReportCommand, ALogThatCannotBeReadIsNamedAndTheOthersAreReported) {
    // Of the three arguments only the last gives a log: the first file does not exist and dir_ was
    // just created empty by SetUp. One readable log is enough for status 0, and each of the other
    // two costs one line on standard error.
    const auto run =
        runProgram({"report", file("missing.jsonl"), dir_.string(), fixtureLog("pere.log")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lineCount(run.err), 2) << run.err;
    EXPECT_NE(run.err.find("cannot read log " + file("missing.jsonl")), std::string::npos);
    // A folder is read as the logs in it; this one holds none.
    EXPECT_NE(run.err.find("folder " + dir_.string() + " holds no log"), std::string::npos);
    EXPECT_NE(run.out.find("pere"), std::string::npos);
}

TEST_F(ReportCommand, ALogNamedTwiceIsReadOnce) {
    fs::copy_file(fixtureLog("pere.log"), file("pere.log"));
    const auto once = runProgram({"report", "--csv", file("once.csv"), file("pere.log")});
    // The second path has an extra "." in it, so the two arguments differ as text and only name
    // the same file once they are resolved.
    const auto twice = runProgram({"report", "--csv", file("twice.csv"), file("pere.log"),
                                   (dir_ / "." / "pere.log").string()});
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(lineCount(twice.err), 1) << twice.err;
    EXPECT_NE(twice.err.find("is named twice"), std::string::npos) << twice.err;
    EXPECT_EQ(readWhole(file("twice.csv")), readWhole(file("once.csv")));
    // The header and pere's 2 estimations. The count also gives the comparison above its weight,
    // since two missing files would both read as empty and be equal.
    EXPECT_EQ(lineCount(readWhole(file("once.csv"))), 3);
}

TEST_F(ReportCommand, ALogUnderAnotherNameIsReadOnce) {
    // A hard link and a symbolic link are the same file under other names.
    fs::copy_file(fixtureLog("pere.log"), file("pere.log"));
    // A symbolic link can be resolved to the path it points at, but a hard link is an equal name
    // with nothing to resolve. Comparing cleaned paths would miss it; the file's own identity has
    // to be compared.
    fs::create_hard_link(file("pere.log"), file("enllac.log"));
    fs::create_symlink(file("pere.log"), file("simbolic.log"));
    const auto run =
        runProgram({"report", "--csv", file("classe.csv"), file("pere.log"),
                    fixtureLog("anna-tarda.jsonl"), file("enllac.log"), file("simbolic.log")});
    EXPECT_EQ(run.status, 0) << run.err;
    // The two repeats are not next to the first name, as Anna's log stands between them, so a
    // check of neighbouring arguments alone would not do. Each repeat gets its own message, under
    // the name it was given by.
    EXPECT_EQ(lineCount(run.err), 2) << run.err;
    EXPECT_NE(run.err.find("log " + file("enllac.log") + " is named twice"), std::string::npos);
    EXPECT_NE(run.err.find("log " + file("simbolic.log") + " is named twice"), std::string::npos);
    EXPECT_EQ(lineCount(readWhole(file("classe.csv"))), 4); // pere's 2 and Anna's 1
}

TEST_F(ReportCommand, OnePupilsReportHoldsOnlyTheirSessions) {
    const auto run =
        runProgram({"report", "-o", file("anna.html"), "--csv", file("anna.csv"), "--pupil", "Anna",
                    fixtureLog("anna.jsonl"), fixtureLog("nuria.jsonl"),
                    fixtureLog("anna-tarda.jsonl"), fixtureLog("pere.log")});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string html = readWhole(file("anna.html"));
    // Pupils are numbered in the page's ids from 1. With the choice made, Anna is number 1 and no
    // number 2 may appear, which the next check confirms.
    EXPECT_NE(html.find("<h3 id=\"alumne-1-t\">Anna</h3>"), std::string::npos);
    EXPECT_EQ(html.find("alumne-2"), std::string::npos);
    EXPECT_EQ(html.find(">pere<"), std::string::npos) << "no row of another pupil";
    EXPECT_EQ(html.find("línia 7"), std::string::npos) << "no line skipped in another's log";
    const std::string csv = readWhole(file("anna.csv"));
    // Anna's 5 are 4 from anna.jsonl and 1 from anna-tarda.jsonl, so the choice of pupil gathers
    // sessions from several logs.
    EXPECT_EQ(lineCount(csv), 6); // the header and Anna's 5 estimations
    // The newline before the name and the comma after it tie the match to the first column of a
    // row.
    EXPECT_EQ(csv.find("\npere,"), std::string::npos);
}

// One row of the table of failures. The table is built before any test has its folder, so an
// argument that means a file there is written with a leading "@" and turned into a path when the
// test runs.
struct Failing {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // The first text is saved as log0.jsonl, the second as log1.jsonl and so on; a row can name
    // them in its arguments as "@log0.jsonl".
    std::vector<std::string> logs; // written into the test's folder first, by name
    std::vector<std::string> arguments;
    std::string lastLine; // what the last line of standard error names
};

class ReportCommandFails : public ReportCommand, public testing::WithParamInterface<Failing> {};

// Runs one row: saves its logs, passes them before the row's own arguments, then checks the
// status, the last message and that nothing was written. For CsvOverALog the command is report,
// the path of log0.jsonl, --csv, and the same path again.
TEST_P(ReportCommandFails, WithStatusTwoAndWritesNothing) {
    const Failing& f = GetParam();
    std::vector<std::string> arguments = {"report"};
    for (std::size_t i = 0; i < f.logs.size(); ++i) {
        const std::string name = "log" + std::to_string(i) + ".jsonl";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program reads it.
        std::ofstream(file(name), std::ios::binary) << f.logs[i];
        arguments.push_back(file(name));
    }
    for (const std::string& a : f.arguments) {
        // "@informe.html" becomes the path of informe.html in the test's folder; "-o" or
        // "/dev/zero" goes through unchanged.
        arguments.push_back(a.rfind("@", 0) == 0 ? file(a.substr(1)) : a);
    }
    const auto run = runProgram(arguments);
    EXPECT_EQ(run.status, 2) << run.err;
    ASSERT_FALSE(run.err.empty());
    // The search starts at the last character but one, to step over the final newline. In "a\nb\n"
    // it starts at 2, finds the newline at 1 and takes "b\n". With a single line rfind gives npos,
    // and adding 1 wraps to 0, so the whole text is taken.
    const std::string last = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
    EXPECT_NE(last.find(f.lastLine), std::string::npos) << run.err;
    // These are the output names the table uses. All three are checked for every row, whichever
    // the row asks for.
    EXPECT_FALSE(fs::exists(file("informe.html")));
    EXPECT_FALSE(fs::exists(file("classe.csv")));
    EXPECT_FALSE(fs::exists(file("classe.xlsx")));
    EXPECT_TRUE(run.out.empty());
    // Matters most in the rows where an output names log0.jsonl: the refusal must come before the
    // file is opened for writing, or the pupil's log would already be emptied.
    for (std::size_t i = 0; i < f.logs.size(); ++i) {
        EXPECT_EQ(readWhole(file("log" + std::to_string(i) + ".jsonl")), f.logs[i]);
    }
}

// Only the last line is compared because warnings about single logs or lines may come before it.
// In the row with /dev/zero the input has no end, so the test finishes only if the program itself
// stops reading.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportCommandFails,
    testing::Values(
        Failing{"NoLogGiven", {}, {"-o", "@informe.html"}, "LOG"},
        Failing{"NoLogCanBeRead",
                {},
                {"-o", "@informe.html", "@missing.jsonl"},
                "no log could be read"},
        Failing{"AnEndlessLogIsNotReadForEver",
                {},
                {"-o", "@informe.html", "/dev/zero"},
                "no log could be read"},
        Failing{"NoEvent",
                {"", "garbage\n{\"no\":1}\n"},
                {"--csv", "@classe.csv"},
                "no event in the logs"},
        Failing{"CsvOverALog",
                {"{\"event\":\"quit\"}\n"},
                {"--csv", "@log0.jsonl"},
                "log0.jsonl is one of the logs"},
        Failing{"PageOverALog",
                {"{\"event\":\"quit\"}\n"},
                {"-o", "@log0.jsonl"},
                "log0.jsonl is one of the logs"},
        Failing{"BothOutputsTheSame",
                {"{\"event\":\"quit\"}\n"},
                {"-o", "@informe.html", "--csv", "@informe.html"},
                "-o and --csv name the same file"},
        Failing{"PupilWithoutSessions",
                {"{\"event\":\"start\",\"time\":\"2026-03-02T10:00:00+01:00\",\"version\":"
                 "\"1.0.0\",\"pupil\":\"Anna\",\"t\":0}\n{\"event\":\"quit\",\"t\":1}\n"},
                {"-o", "@informe.html", "--pupil", "Pau"},
                "no session of pupil Pau in the logs"},
        Failing{"WorkbookOverALog",
                {"{\"event\":\"quit\"}\n"},
                {"--xlsx", "@log0.jsonl"},
                "log0.jsonl is one of the logs"},
        Failing{"WorkbookOverTheCsv",
                {"{\"event\":\"quit\"}\n"},
                {"--csv", "@classe.csv", "--xlsx", "@classe.csv"},
                "--csv and --xlsx name the same file"},
        Failing{"UnknownOption", {"{\"event\":\"quit\"}\n"}, {"--pdf", "@informe.html"}, "--pdf"},
        Failing{"UnknownLanguage",
                {"{\"event\":\"quit\"}\n"},
                {"-o", "@informe.html", "--language", "fr"},
                "--language"}),
    [](const testing::TestParamInfo<Failing>& info) { return info.param.name; });

TEST_F(ReportCommand, AnOutputThatCannotBeWrittenIsNamed) {
    // The log is a good one, so the failure can only come from the output, whose folder does not
    // exist. It gives status 2, unlike an unreadable log beside a good one.
    const auto run =
        runProgram({"report", "-o", "/nonexistent/dir/informe.html", fixtureLog("pere.log")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("/nonexistent/dir/informe.html"), std::string::npos) << run.err;
}

// A run under the given locale, as a teacher's desktop starts it.
test::ProgramRun runUnderLocale(const std::vector<std::string>& arguments, const char* locale) {
    // Every variable the language might be read from is either removed or given the same value, so
    // the result does not depend on the settings of the machine that runs the tests.
    return runProgram(arguments, [locale] {
        // In the child, before the program starts: its environment only.
        ::unsetenv("LANGUAGE");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LC_ALL", locale, 1);
        ::setenv("LANG", locale, 1);
    });
}

TEST_F(ReportCommand, OneReportOfPupilsWhoPlayedInDifferentLanguages) {
    // Anna played in Catalan, Lucía in Spanish; the teacher reads English.
    const std::vector<std::string> logs = {fixtureLog("anna.jsonl"), fixtureLog("lucia.jsonl")};
    std::vector<std::string> english = {"report",
                                        "-o",
                                        file("report.html"),
                                        "--csv",
                                        file("class.csv"),
                                        "--xlsx",
                                        file("class.xlsx"),
                                        "--language",
                                        "en"};
    english.insert(english.end(), logs.begin(), logs.end());
    // This locale alone would give a Catalan page, so the English one can only come from
    // --language.
    const auto run = runUnderLocale(english, "C.UTF-8");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string html = readWhole(file("report.html"));
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(html.find("<h1>Class report</h1>"), std::string::npos);
    // Both pupils, every estimation: Anna's four and Lucía's two.
    EXPECT_NE(html.find("<h3 id=\"alumne-1-t\">Anna</h3>"), std::string::npos);
    EXPECT_NE(html.find("<h3 id=\"alumne-2-t\">Lucía</h3>"), std::string::npos);
    // The total over both pupils, 4 and 2, stands in one row of the table.
    EXPECT_NE(html.find("<tr><th scope=\"row\">Estimations</th><td class=\"num\">6</td></tr>"),
              std::string::npos);

    // The CSV holds the logs' keys whatever the report's language.
    std::vector<std::string> catalan = {"report", "-o", file("informe.html"), "--csv",
                                        file("classe.csv")};
    catalan.insert(catalan.end(), logs.begin(), logs.end());
    // The same logs without --language, so this page comes out in Catalan while the CSV must match
    // the English run's byte for byte.
    ASSERT_EQ(runUnderLocale(catalan, "C.UTF-8").status, 0);
    const std::string csv = readWhole(file("class.csv"));
    EXPECT_EQ(csv, readWhole(file("classe.csv")));
    // The header and the 6 estimations, which also shows that the two equal files are not both
    // empty.
    EXPECT_EQ(lineCount(csv), 7);
    EXPECT_NE(csv.find(",MITJANA,"), std::string::npos);
    EXPECT_NE(readWhole(file("informe.html")).find("<html lang=\"ca\">"), std::string::npos);
}

TEST_F(ReportCommand, WithoutLanguageTheLocaleDecidesAndCatalanIsTheDefault) {
    // A locale in a language the report has picks it, and any other, such as fr_FR, falls back to
    // Catalan. In the last row the option and the locale disagree and the option wins. No -o is
    // given, so the page is read from standard output.
    const struct {
        const char* locale;
        std::vector<std::string> options;
        const char* lang;
    } cases[] = {{"es_ES.UTF-8", {}, "es"},
                 {"en_GB.UTF-8", {}, "en"},
                 {"C.UTF-8", {}, "ca"},
                 {"fr_FR.UTF-8", {}, "ca"},
                 {"es_ES.UTF-8", {"--language", "ca"}, "ca"}};
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"report"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(fixtureLog("pere.log"));
        const auto run = runUnderLocale(arguments, c.locale);
        EXPECT_EQ(run.status, 0) << c.locale << ": " << run.err;
        EXPECT_NE(run.out.find(std::string("<html lang=\"") + c.lang + "\">"), std::string::npos)
            << c.locale;
    }
}

TEST_F(ReportCommand, HelpNamesItsOptions) {
    // Help needs no log: the same command without --help and without a log ends with status 2.
    const auto run = runProgram({"report", "--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"-o", "--csv", "--xlsx", "--pupil", "--language", "LOG"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace zq
