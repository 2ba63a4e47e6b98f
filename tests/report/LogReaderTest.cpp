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
                R"(quit with a bad "t")"},
        BadLine{R"({"event":"abandon","t":-0.5})", SkippedLine::Reason::BadField,
                R"(abandon with a bad "t")"},
        BadLine{
            R"({"event":"estimate","pass":1,"target":"MITJANA","estimate":5,"value":5,"accepted":true,"t":1e999})",
            SkippedLine::Reason::NotJson, "not JSON"},
        BadLine{
            R"({"event":"estimate","pass":1,"target":"MITJANA","arrowColumn":-3,"estimate":5,"value":5,"accepted":true})",
            SkippedLine::Reason::BadField, R"(estimate with a bad "arrowColumn")"},
        BadLine{R"({"event":"quit","session":"0123456789ABCDEF"})", SkippedLine::Reason::BadField,
                R"(quit with a bad "session")"},
        BadLine{R"({"event":"quit","session":"0123"})", SkippedLine::Reason::BadField,
                R"(quit with a bad "session")"},
        BadLine{R"({"event":")" + std::string(100, 'x') + R"("})",
                SkippedLine::Reason::UnknownEvent,
                "unknown event \"" + std::string(64, 'x') + "…\""},
        BadLine{R"({"event":"quit","pad":")" + std::string(16 << 10, ' ') + R"("})",
                SkippedLine::Reason::TooLong, "longer than 16 KiB, not read"}));

// A case line with a number the program cannot write is skipped, and so are
// the checks after it.
TEST(LogReader, CasesOfAnUnknownSourceOrImpossibleFrequenciesAreSkipped) {
    const auto caseLine = [](const std::string& source, const std::string& frequencies) {
        return R"({"event":"case","source":")" + source + R"(","frequencies":[)" + frequencies +
               "]}";
    };
    struct Case {
        std::string line;
        bool read;
    };
    const Case cases[] = {
        {caseLine("typed", "0,0.5,14,1,1,1,1,1,1,1"), true}, // typed ".5" is 0.5
        {caseLine("random", "0,0,14,1,1,1,1,1,1,1"), true},
        {caseLine("random", "0,0.5,14,1,1,1,1,1,1,1"), false},
        {caseLine("example", "0,0,15,1,1,1,1,1,1,1"), false},
        {caseLine("typed", "0,-1,14,1,1,1,1,1,1,1"), false},
        {caseLine("example", "0,0,14,1,1,1,1,1,1,1.5"), false},
        {caseLine("=2+2", "0,0,14,1,1,1,1,1,1,1"), false},
        {caseLine("Typed", "0,0,14,1,1,1,1,1,1,1"), false},
    };
    for (const Case& c : cases) {
        const ClassLog read1 = read(start + "\n" + c.line + "\n" + check(1, "MITJANA", 5, true));
        EXPECT_EQ(read1.events, c.read ? 3 : 1) << c.line;
        ASSERT_EQ(read1.skipped.size(), c.read ? 0u : 2u) << c.line;
        if (!c.read) {
            EXPECT_EQ(read1.skipped[0].reason, SkippedLine::Reason::BadField) << c.line;
            EXPECT_EQ(read1.skipped[1].reason, SkippedLine::Reason::NoCase) << c.line;
        }
    }
}

TEST(LogReader, ListsTheFirstTwentySkippedLinesAndCountsThemAll) {
    std::string text = start + "\n";
    for (int i = 0; i < 1000; ++i) {
        text += "junk\n[\n";
    }
    const ClassLog c = read(text);
    EXPECT_EQ(c.skippedLines, 2000);
    ASSERT_EQ(c.skipped.size(), listedSkippedLines);
    EXPECT_EQ(c.skipped.back().line, 21);
    EXPECT_EQ(c.events, 1);
}

// A name of any length, and characters that show nothing or turn the text
// around, are shown cut to 64 characters and written out.
TEST(LogReader, APupilsNameIsShownCutAndWithItsInvisibleCharactersWrittenOut) {
    const auto named = [](const std::string& json) {
        return read(R"({"event":"start","pupil":)" + json + "}").sessions.at(0).pupil;
    };
    const std::string sixtyFour = "Núria" + std::string(59, 'a');
    const std::pair<std::string, std::string> cases[] = {
        {"\"" + sixtyFour + "\"", sixtyFour},
        {"\"" + sixtyFour + "b\"", sixtyFour + "…"},
        {"\"" + std::string(16000, 'x') + "\"", std::string(64, 'x') + "…"},
        {R"("Anna\u202eanaM")", "Anna[U+202E]anaM"},
        {R"("\u200b")", "[U+200B]"},
        {R"("Pere\u0007\u001b[2J")", "Pere[U+0007][U+001B][2J"},
        {R"("a\u2066b\u2069\ufeff\udb40\udc41")", "a[U+2066]b[U+2069][U+FEFF][U+E0041]"},
        {R"("Joan Pau i Maria")", "Joan Pau i Maria"},
    };
    for (const auto& [json, shown] : cases) {
        EXPECT_EQ(named(json), shown) << json.substr(0, 80);
    }
}

const std::string anna =
    R"({"event":"start","time":"2026-03-02T10:15:00+01:00","version":"1.0.0","pupil":"Anna","session":"aaaa000000000001","t":0})";
const std::string pere =
    R"({"event":"start","time":"2026-03-02T10:15:01+01:00","version":"1.0.0","pupil":"Pere","session":"bbbb000000000002","t":0})";

// A line of a session: the line with its session's field before "t" or at its end.
std::string of(const std::string& line, const char* session) {
    const std::string field = std::string(R"(,"session":")") + session + "\"";
    const std::size_t t = line.find(R"(,"t":)");
    return t == std::string::npos ? line.substr(0, line.size() - 1) + field + "}"
                                  : line.substr(0, t) + field + line.substr(t);
}

// Two programs that appended to one log at once: their lines interleaved, each
// session is read with its own lines.
TEST(LogReader, SessionsWrittenAtOnceIntoOneLogAreReadApart) {
    const char* a = "aaaa000000000001";
    const char* b = "bbbb000000000002";
    const std::string typed =
        R"({"event":"case","source":"typed","frequencies":[1,1,1,1,1,1,1,1,1,1],"t":2})";
    const ClassLog c = read(
        anna + "\n" + pere + "\n" + of(aCase, a) + "\n" + of(typed, b) + "\n" +
        of(check(1, "MITJANA", 4, false, 3), b) + "\n" + of(check(1, "MEDIANA", 5, false, 4), a) +
        "\n" + of(check(1, "MITJANA", 5.5, true, 5), b) + "\n" +
        of(R"({"event":"abandon","t":6})", a) + "\n" + of(R"({"event":"quit","t":7})", b) + "\n" +
        of(aCase, a) + "\n" + of(check(1, "MITJANA", 6, true, 8), a) + "\n");
    EXPECT_TRUE(c.skipped.empty());
    EXPECT_EQ(c.events, 11);
    ASSERT_EQ(c.sessions.size(), 2u);
    const Session& first = c.sessions[0];
    const Session& second = c.sessions[1];
    EXPECT_EQ(first.pupil, "Anna");
    EXPECT_EQ(first.id, a);
    EXPECT_EQ(first.number, 1);
    ASSERT_EQ(first.cases.size(), 2u);
    EXPECT_EQ(first.cases[0].source, "random");
    ASSERT_EQ(first.cases[0].estimations.size(), 1u);
    EXPECT_EQ(first.cases[0].estimations[0].target, ReportTarget::Median);
    EXPECT_TRUE(first.cases[0].estimations[0].abandoned);
    ASSERT_EQ(first.cases[1].estimations.size(), 1u);
    EXPECT_TRUE(first.cases[1].estimations[0].accepted());
    EXPECT_EQ(second.pupil, "Pere");
    EXPECT_EQ(second.number, 2);
    ASSERT_EQ(second.cases.size(), 1u);
    EXPECT_EQ(second.cases[0].source, "typed");
    ASSERT_EQ(second.cases[0].estimations.size(), 1u);
    EXPECT_EQ(second.cases[0].estimations[0].checks.size(), 2u);
    EXPECT_EQ(second.cases[0].estimations[0].seconds(), 2);
}

// Two saves of one page's log, the second longer, or one log given twice:
// each session is read once, from its fullest copy.
TEST(LogReader, ASessionReadTwiceIsReadOnce) {
    const char* a = "aaaa000000000001";
    const char* b = "bbbb000000000002";
    const std::string early =
        anna + "\n" + of(aCase, a) + "\n" + of(check(1, "MITJANA", 5, false, 3), a) + "\n";
    const std::string later = early + of(check(1, "MITJANA", 5.5, true, 4), a) + "\n" + pere +
                              "\n" + of(R"({"event":"quit","t":1})", b) + "\n";
    const LogText logs[] = {
        {"registre-1.jsonl", early}, {"registre-2.jsonl", later}, {"copia.jsonl", later}};
    const ClassLog c = readClassLog(logs);
    ASSERT_EQ(c.sessions.size(), 2u);
    EXPECT_EQ(c.sessions[0].file, "registre-2.jsonl");
    EXPECT_EQ(c.sessions[0].pupil, "Anna");
    ASSERT_EQ(c.sessions[0].cases.size(), 1u);
    ASSERT_EQ(c.sessions[0].cases[0].estimations.size(), 1u);
    EXPECT_EQ(c.sessions[0].cases[0].estimations[0].checks.size(), 2u);
    EXPECT_EQ(c.sessions[1].pupil, "Pere");
    EXPECT_EQ(c.sessions[1].file, "registre-2.jsonl");
    EXPECT_EQ(c.events, 6);
    // A log appended to itself, the same.
    const ClassLog twice = read(later + later);
    EXPECT_EQ(twice.sessions.size(), 2u);
    EXPECT_EQ(twice.events, 6);
}

// Unnamed sessions are pupils of their own, whichever logs hold them: "Sense
// nom" with the first digits of the session's identifier, more digits where
// the first four are another's too. An older log's unnamed pupil is its file's.
TEST(LogReader, EachUnnamedSessionIsAPupilOfItsOwn) {
    const auto unnamed = [](const char* session) {
        return std::string(R"({"event":"start","pupil":null,"session":")") + session +
               R"(","t":0})"
               "\n";
    };
    const LogText logs[] = {
        {"a/registre-2026-03-02.jsonl", unnamed("3f2a000000000001") + unnamed("77aa000000000000")},
        {"b/registre-2026-03-02.jsonl", unnamed("3f2a900000000002")},
        {"c/registre-2026-03-02.jsonl",
         R"({"event":"start","pupil":"  ","session":"0123456789abcdef","t":0})"
         "\n"},
        {"d/vell.jsonl", R"({"event":"start","pupil":null,"t":0})"
                         "\n"},
    };
    const ClassLog c = readClassLog(logs);
    std::vector<std::string> pupils;
    for (const Session& s : c.sessions) {
        pupils.push_back(s.pupil);
    }
    EXPECT_EQ(pupils,
              (std::vector<std::string>{"Sense nom (3f2a0…)", "Sense nom (77aa…)",
                                        "Sense nom (3f2a9…)", "Sense nom (0123…)", "vell"}));
}

// Lines of a session whose start line is not in the log (cut off above, or
// skipped) are still that session's, without a time.
TEST(LogReader, LinesOfASessionWithoutItsStartLineAreASessionOfTheirOwn) {
    const char* a = "aaaa000000000001";
    const ClassLog c = read(start + "\n" + of(aCase, a) + "\n" +
                            of(check(1, "MITJANA", 5.5, true, 3), a) + "\n" + aCase + "\n");
    ASSERT_EQ(c.sessions.size(), 2u);
    EXPECT_EQ(c.sessions[0].pupil, "Marta");
    EXPECT_EQ(c.sessions[0].cases.size(), 1u) << "the line without a session is Marta's";
    EXPECT_EQ(c.sessions[1].id, a);
    EXPECT_FALSE(c.sessions[1].timed);
    EXPECT_EQ(c.sessions[1].pupil, "marta");
    ASSERT_EQ(c.sessions[1].cases.size(), 1u);
    EXPECT_EQ(c.sessions[1].cases[0].estimations.size(), 1u);
}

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
