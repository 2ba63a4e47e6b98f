// How the report reads a log: sessions, cases and estimations, and every kind
// of line it skips.
#include "report/ClassLog.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

ClassLog read(const std::string& text, const std::string& name = "3B/marta.jsonl") {
    const LogText log{name, text};
    return readClassLog(std::span(&log, 1));
}

const std::string start =
    R"({"event":"start","time":"2026-03-02T10:15:00+01:00","version":"1.0.0","pupil":"Marta","t":0})";
const std::string aCase =
    R"({"event":"case","source":"random","frequencies":[0,1,2,3,4,4,3,2,1,0],"t":1})";

std::string check(int pass, const char* target, double estimate, bool accepted, double t = -1) {
    return std::string(R"({"event":"estimate","pass":)") + std::to_string(pass) + R"(,"target":")" +
           target + R"(","arrowColumn":100,"estimate":)" + std::to_string(estimate) +
           R"(,"value":5.5,"accepted":)" + (accepted ? "true" : "false") +
           (t >= 0 ? ",\"t\":" + std::to_string(t) : "") + "}";
}

TEST(LogReader, AnOldLogThenAppendedSessionsAreSessionsOfTheirOwn) {
    const ClassLog c = read(aCase + "\n" + check(1, "MITJANA", 5.5, true) + "\n" + start + "\n" +
                            aCase + "\n" + start + "\n");
    ASSERT_EQ(c.sessions.size(), 3u);
    EXPECT_EQ(c.sessions[0].pupil, "marta") << "an old log's pupil is the log's name";
    EXPECT_FALSE(c.sessions[0].timed);
    EXPECT_EQ(c.sessions[0].cases.size(), 1u);
    EXPECT_FALSE(c.sessions[0].cases[0].estimations[0].seconds());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.sessions[static_cast<std::size_t>(i)].number, i + 1);
    }
    EXPECT_EQ(c.sessions[1].pupil, "Marta");
    EXPECT_TRUE(c.sessions[1].timed);
    EXPECT_EQ(c.sessions[1].startTime, "2026-03-02T10:15:00+01:00");
    EXPECT_TRUE(c.sessions[2].cases.empty());
    EXPECT_EQ(c.events, 5);
    EXPECT_TRUE(c.skipped.empty());
}

TEST(LogReader, SessionsAreCountedInEachFileAndAPupilWithoutNameIsTheFilesName) {
    const LogText logs[] = {
        {"a.jsonl", start + "\n" + start + "\n"},
        {"dir.v2/pau.log", R"({"event":"start","pupil":null,"t":0})"
                           "\n" +
                               std::string(R"({"event":"start","pupil":"  ","t":0})") + "\n"},
        {".jsonl", aCase + "\n"}};
    const ClassLog c = readClassLog(logs);
    ASSERT_EQ(c.sessions.size(), 5u);
    const std::pair<const char*, int> expected[] = {
        {"Marta", 1}, {"Marta", 2}, {"pau", 1}, {"pau", 2}, {".jsonl", 1}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(c.sessions[i].pupil, expected[i].first) << i;
        EXPECT_EQ(c.sessions[i].number, expected[i].second) << i;
    }
    EXPECT_EQ(c.logs, (std::vector<std::string>{"a.jsonl", "dir.v2/pau.log", ".jsonl"}));
}

TEST(LogReader, EstimationsArePassesWithTheirChecks) {
    const ClassLog c = read(
        start + "\n" + aCase + "\n" + check(1, "MEDIANA", 4, false, 3) + "\n" +
        check(1, "MEDIANA", 5.5, true, 7.25) + "\n" + check(2, "MITJANA", 6, false, 9) + "\n" +
        R"({"event":"abandon","t":10})"
        "\n" +
        aCase + "\n" + check(1, "MITJANA", 5.5, true, 12) + "\n" +
        R"({"event":"abandon","t":13})"
        "\n" +
        aCase + "\n" +
        R"({"event":"abandon","t":14})"
        "\n" +
        aCase + "\n" + check(1, "MITJANA", 5, false, 20) + "\n" + R"({"event":"quit","t":21})");
    ASSERT_EQ(c.sessions.size(), 1u);
    const std::vector<LoggedCase>& cases = c.sessions[0].cases;
    ASSERT_EQ(cases.size(), 4u);
    ASSERT_EQ(cases[0].estimations.size(), 2u);
    const Estimation& first = cases[0].estimations[0];
    EXPECT_EQ(first.pass, 1);
    EXPECT_EQ(first.target, ReportTarget::Median);
    EXPECT_EQ(first.checks.size(), 2u);
    EXPECT_TRUE(first.accepted());
    EXPECT_FALSE(first.abandoned);
    EXPECT_EQ(first.seconds(), 4.25);
    EXPECT_DOUBLE_EQ(first.firstError(), 4 - 5.5);
    // F9 in the second pass abandons that one.
    EXPECT_EQ(cases[0].estimations[1].pass, 2);
    EXPECT_TRUE(cases[0].estimations[1].abandoned);
    // F9 after an accepted estimate, or before any check, abandons none.
    ASSERT_EQ(cases[1].estimations.size(), 1u);
    EXPECT_FALSE(cases[1].estimations[0].abandoned);
    EXPECT_TRUE(cases[2].estimations.empty());
    // The program ended before an accepted check: neither accepted nor abandoned.
    ASSERT_EQ(cases[3].estimations.size(), 1u);
    EXPECT_FALSE(cases[3].estimations[0].accepted());
    EXPECT_FALSE(cases[3].estimations[0].abandoned);
    EXPECT_TRUE(c.skipped.empty()) << "a whole last line without its line end is read";
}

TEST(LogReader, BlankLinesAndWindowsLineEndsAreRead) {
    const ClassLog c = read(start + "\r\n\r\n   \n" + aCase + "\r\n" + "oops\r\n");
    EXPECT_EQ(c.events, 2);
    ASSERT_EQ(c.skipped.size(), 1u);
    EXPECT_EQ(c.skipped[0].line, 5);
    EXPECT_EQ(c.skipped[0].reason, SkippedLine::Reason::NotJson);
}

struct BadLine {
    std::string line;
    SkippedLine::Reason reason;
    std::string message; // after "3B/marta.jsonl:3: skipped: "
};

class LogReaderSkips : public testing::TestWithParam<BadLine> {};

TEST_P(LogReaderSkips, TheLineAndSaysWhy) {
    // The bad line is the third, after a start and a case, and a good check follows.
    const ClassLog c = read(start + "\n" + aCase + "\n" + GetParam().line + "\n" +
                            check(1, "MITJANA", 5.5, true) + "\n");
    ASSERT_EQ(c.skipped.size(), 1u);
    EXPECT_EQ(c.skipped[0].reason, GetParam().reason);
    EXPECT_EQ(c.skipped[0].line, 3);
    EXPECT_EQ(skippedLineMessage(c.skipped[0]), "3B/marta.jsonl:3: skipped: " + GetParam().message);
    EXPECT_EQ(c.events, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogReaderSkips,
    testing::Values(
        BadLine{"not json", SkippedLine::Reason::NotJson, "not JSON"},
        BadLine{R"({"event":"estimate","pass":1)", SkippedLine::Reason::NotJson, "not JSON"},
        BadLine{"[1,2]", SkippedLine::Reason::NotAnEvent,
                "not an event (a JSON object with \"event\")"},
        BadLine{R"({"pass":1})", SkippedLine::Reason::NotAnEvent,
                "not an event (a JSON object with \"event\")"},
        BadLine{R"({"event":7})", SkippedLine::Reason::NotAnEvent,
                "not an event (a JSON object with \"event\")"},
        BadLine{R"({"event":"dance\u001b[2J"})", SkippedLine::Reason::UnknownEvent,
                R"(unknown event "dance\u001b[2J")"},
        BadLine{R"({"event":"estimate","pass":1,"target":"MITJANA"})",
                SkippedLine::Reason::MissingField,
                R"(estimate without "estimate", "value", "accepted")"},
        BadLine{
            R"({"event":"estimate","pass":3,"target":"MITJANA","estimate":5,"value":5,"accepted":true})",
            SkippedLine::Reason::BadField, R"(estimate with a bad "pass")"},
        BadLine{
            R"({"event":"estimate","pass":1,"target":"MODA","estimate":5,"value":5,"accepted":true})",
            SkippedLine::Reason::BadField, R"(estimate with a bad "target")"},
        BadLine{
            R"({"event":"estimate","pass":1,"target":"MITJANA","estimate":"5","value":5,"accepted":true})",
            SkippedLine::Reason::BadField, R"(estimate with a bad "estimate")"},
        BadLine{
            R"({"event":"estimate","pass":1,"target":"MITJANA","estimate":5,"value":1e300,"accepted":true})",
            SkippedLine::Reason::BadField, R"(estimate with a bad "value")"},
        BadLine{
            R"({"event":"estimate","pass":1,"target":"MITJANA","estimate":5,"value":5,"accepted":1})",
            SkippedLine::Reason::BadField, R"(estimate with a bad "accepted")"},
        BadLine{
            R"({"event":"estimate","pass":1,"target":"MITJANA","estimate":5,"value":5,"accepted":true,"t":"x"})",
            SkippedLine::Reason::BadField, R"(estimate with a bad "t")"},
        BadLine{R"({"event":"start","pupil":5})", SkippedLine::Reason::BadField,
                R"(start with a bad "pupil")"},
        BadLine{R"({"event":"quit","t":null})", SkippedLine::Reason::BadField,
                R"(quit with a bad "t")"}));

TEST(LogReader, ACutOffLastLineIsNamedAsSuch) {
    const ClassLog c = read(start + "\n" + aCase + "\n" + R"({"event":"estimate","pass":1,"tar)");
    ASSERT_EQ(c.skipped.size(), 1u);
    EXPECT_EQ(skippedLineMessage(c.skipped[0]),
              "3B/marta.jsonl:3: skipped: cut off at the end of the log");
}

TEST(LogReader, ChecksOutsideACaseAreSkipped) {
    // After a quit, after a new start, and after a case line that cannot be read
    // (its checks are not the case's before it).
    const ClassLog c = read(start + "\n" + aCase + "\n" +
                            R"({"event":"quit"})"
                            "\n" +
                            check(1, "MITJANA", 5, true) + "\n" + aCase + "\n" + start + "\n" +
                            check(1, "MITJANA", 5, true) + "\n" + aCase + "\n" +
                            R"({"event":"case","source":"random","frequencies":[1,2,3]})"
                            "\n" +
                            check(1, "MITJANA", 5, true) + "\n");
    std::vector<std::string> messages;
    for (const SkippedLine& s : c.skipped) {
        messages.push_back(skippedLineMessage(s));
    }
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "3B/marta.jsonl:4: skipped: estimate outside a case",
                            "3B/marta.jsonl:7: skipped: estimate outside a case",
                            "3B/marta.jsonl:9: skipped: case with a bad \"frequencies\"",
                            "3B/marta.jsonl:10: skipped: estimate outside a case",
                        }));
    for (const Session& s : c.sessions) {
        for (const LoggedCase& lc : s.cases) {
            EXPECT_TRUE(lc.estimations.empty());
        }
    }
}

TEST(LogReader, ALogsStemIsItsNameWithoutFoldersAndExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"anna.jsonl", "anna"},         {"3B/anna.jsonl", "anna"}, {"a.b/c", "c"},
        {"joan.log.jsonl", "joan.log"}, {".jsonl", ".jsonl"},      {"pere", "pere"}};
    for (const auto& [name, stem] : cases) {
        EXPECT_EQ(logStem(name), stem) << name;
    }
}

} // namespace
} // namespace zq
