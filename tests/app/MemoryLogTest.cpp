// The log kept in memory, as the browser page keeps it: the very lines the log
// file gets for the same sessions, each handed on as it is written, a start
// line that waits for the session's first event to name the pupil as they are
// by then, a new session at a case chosen under another name, and a clear
// that starts afresh.
#include "app/MemoryLog.h"
#include "app/EventLog.h"
#include "support/HandClock.h"
#include "support/LogEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace zq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Plays one scripted lesson into an EventLog, which writes a file, and into a MemoryLog, and
// expects the same text from both. A HandClock moved by hand makes the times exact, so whole lines
// can be compared. The other tests look at when MemoryLog asks for a session's details: it calls
// the function given to newSession at the first event, when text() is read or when the next
// session begins, whichever comes first, and the line still carries time 0.
FrequencyTable exampleTwelve() {
    FrequencyTable table;
    for (int i = 0; i < 10; ++i) {
        table.frequency[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
    }
    return table;
}

// A lesson's events on the clock, the same whichever log takes them.
void playLesson(PupilEvents& log, HandClock& clock) {
    // The log writes milliseconds, so these 12.345 ms after the start come out as "t":0.012. The
    // steps below add up to 7.762 s at the typed case and 7.802 s at the quit.
    clock.now += 12345us;
    log.caseChosen("example", 12, exampleTwelve());
    clock.now += 3450ms;
    log.estimateChecked({1, EstimateTarget::Mean, 190, 6.75f, 7, false});
    clock.now += 2s;
    log.estimateChecked({1, EstimateTarget::Mean, 196, 7, 7, true});
    clock.now += 1500ms;
    log.estimateChecked({2, EstimateTarget::Median, 206, 7.416667f, 7.428571f, false});
    log.caseAbandoned();
    clock.now += 800ms;
    FrequencyTable typed;
    typed.frequency = {0, 0, 3.5f, 14, 0, 0, 0, 0, 0, 1};
    // With no example number the line has no "example" key at all, rather than a null one.
    log.caseChosen("typed", std::nullopt, typed);
    clock.now += 40ms;
    log.programQuit();
}

// Gives each test a file named after it in the temporary folder. Removing it first matters because
// both sessions add to the same file, so text left by a broken-off run would end up in the
// comparison.
class MemoryLogLines : public testing::Test {
  protected:
    void SetUp() override {
        path_ = fs::temp_directory_path() /
                ("zq-memorylog-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove(path_);
    }
    void TearDown() override { fs::remove(path_); }

    std::string fileText() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path path_;
};

// The first name has an accent, quotes, angle brackets and an ampersand to exercise escaping; the
// second session has no name and must log "pupil":null.
const std::vector<LogSession> sessions = {
    {"2026-12-23T15:04:05+01:00", "9.9.9", "Núria \"la <b>\" & Co"},
    {"2026-12-23T16:00:00+01:00", "9.9.9", std::nullopt},
};

TEST_F(MemoryLogLines, HoldTheFilesTextForTheSameSessions) {
    HandClock fileClock;
    for (const LogSession& session : sessions) {
        EventLog log(path_.string(), fileClock.reader(), session);
        playLesson(log, fileClock);
        fileClock.now += 1h;
    }
    HandClock memoryClock;
    MemoryLog memory;
    for (const LogSession& session : sessions) {
        playLesson(memory.newSession(memoryClock.reader(), [session] { return session; }),
                   memoryClock);
        memoryClock.now += 1h;
    }
    const std::string text = memory.text();
    EXPECT_EQ(test::withoutSessions(test::textLines(text)),
              test::withoutSessions(test::textLines(fileText())));
    // Every event of both sessions, and each session's zero its own.
    const std::vector<std::string> lines = test::withoutSessions(test::textLines(text));
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[1], R"({"event":"case","source":"example","example":12,)"
                        R"("frequencies":[1,2,3,4,5,6,7,8,9,10],"t":0.012})");
    EXPECT_EQ(lines[6],
              R"({"event":"case","source":"typed","frequencies":[0,0,3.5,14,0,0,0,0,0,1],)"
              R"("t":7.762})");
    EXPECT_EQ(lines[7], R"({"event":"quit","t":7.802})");
    EXPECT_EQ(lines[8], R"({"event":"start","time":"2026-12-23T16:00:00+01:00",)"
                        R"("version":"9.9.9","pupil":null,"language":"ca","t":0})");
    EXPECT_EQ(lines[15], R"({"event":"quit","t":7.802})");
}

TEST(MemoryLog, TheStartLineTakesTheNameAsItIsAtTheSessionsFirstEvent) {
    HandClock clock;
    MemoryLog memory;
    std::optional<std::string> name;
    int asked = 0;
    PupilEvents& session = memory.newSession(clock.reader(), [&] {
        ++asked;
        return LogSession{"2026-12-23T15:04:05+01:00", "9.9.9", name};
    });
    clock.now += 20s; // the pupil types their name on the title screen
    name = "Anna";
    EXPECT_EQ(asked, 0);
    session.caseChosen("random", std::nullopt, exampleTwelve());
    name = "Pere"; // too late for this session
    clock.now += 1s;
    session.programQuit();
    EXPECT_EQ(asked, 1);
    const std::vector<std::string> lines = test::withoutSessions(test::textLines(memory.text()));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"event":"start","time":"2026-12-23T15:04:05+01:00",)"
                        R"("version":"9.9.9","pupil":"Anna","language":"ca","t":0})");
    // The session's zero is still its start, not its first event.
    EXPECT_NE(lines[1].find(R"("t":20})"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], R"({"event":"quit","t":21})");
}

TEST(MemoryLog, AStartLineStillPutOffIsWrittenWhenTheTextIsReadOrTheNextSessionBegins) {
    HandClock clock;
    MemoryLog memory;
    EXPECT_EQ(memory.text(), "");
    memory.newSession(clock.reader(), [] { return LogSession{"first", "1", "Anna"}; });
    clock.now += 5s;
    const std::string read = memory.text();
    EXPECT_EQ(
        test::withoutSession(read),
        R"({"event":"start","time":"first","version":"1","pupil":"Anna","language":"ca","t":0})"
        "\n");
    // Read again, the session has not started twice.
    EXPECT_EQ(memory.text(), read);

    memory.newSession(clock.reader(), [] { return LogSession{"second", "1", std::nullopt}; });
    memory.newSession(clock.reader(),
                      [] {
                          return LogSession{"third", "1", std::nullopt};
                      })
        .programQuit();
    const std::vector<std::string> lines = test::withoutSessions(test::textLines(memory.text()));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[1].find(R"("time":"second")"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(R"("time":"third")"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], R"({"event":"quit","t":0})");
}

// A run of the page's program whose name, in the page's field, may change; a
// start line's time is the second on the clock at which it was asked for.
// Its lines are read without the sessions' random identifiers.
struct NamedRun {
    HandClock clock;
    MemoryLog memory;
    std::optional<std::string> name;
    PupilEvents& events = memory.newSession(clock.reader(), [this] {
        const auto second =
            std::chrono::duration_cast<std::chrono::seconds>(clock.now.time_since_epoch());
        return LogSession{"at " + std::to_string(second.count()) + " s", "9.9.9", name};
    });

    std::vector<std::string> lines() {
        static const std::regex session(R"(,"session":"[0-9a-f]{16}")");
        std::vector<std::string> read = test::textLines(memory.text());
        for (std::string& line : read) {
            line = std::regex_replace(line, session, "");
        }
        return read;
    }
};

TEST(MemoryLog, EachLineGoesToTheListenerAsItIsWritten) {
    HandClock clock;
    std::vector<std::string> heard;
    MemoryLog memory([&heard](const std::string& line) { heard.push_back(line); });
    PupilEvents& events = memory.newSession(clock.reader(), [] {
        return LogSession{"first", "1", "Anna"};
    });
    EXPECT_TRUE(heard.empty()); // the start line is put off
    events.caseChosen("random", std::nullopt, exampleTwelve());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0].find(R"("event":"start")"), std::string::npos) << heard[0];
    EXPECT_NE(heard[1].find(R"("event":"case")"), std::string::npos) << heard[1];
    events.estimateChecked({1, EstimateTarget::Mean, 190, 6.75f, 7, false});
    EXPECT_EQ(heard.size(), 3u);
    playLesson(memory.newSession(clock.reader(),
                                 [] {
                                     return LogSession{"second", "1", {}};
                                 }),
               clock);
    // Every line heard, in order, is the text's, without its line feed.
    std::string joined;
    for (const std::string& line : heard) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        joined += line + '\n';
    }
    EXPECT_EQ(joined, memory.text());
    EXPECT_EQ(heard.size(), 11u);
}

TEST(MemoryLog, ACaseOfATeachersSetIsNamedAsInTheLogFileAndOpensTheSession) {
    HandClock clock;
    MemoryLog memory;
    PupilEvents& events = memory.newSession(clock.reader(), [] {
        return LogSession{"first", "1", "Anna", {}, "ca", "Famílies de 2n B"};
    });
    events.namedCaseChosen("example", 2, "Hores d'esport", exampleTwelve());
    const std::vector<std::string> lines = test::textLines(memory.text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("exampleSet":"Famílies de 2n B")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("example":2,"exampleName":"Hores d'esport")"), std::string::npos)
        << lines[1];
}

TEST(MemoryLog, ACaseChosenUnderAnotherNameBeginsANewSessionAtThatCase) {
    NamedRun run;
    run.name = "Anna";
    run.clock.now += 10s;
    run.events.caseChosen("random", std::nullopt, exampleTwelve());
    run.name = "Núria"; // typed while the case goes on: still Anna's case
    run.clock.now += 2s;
    run.events.estimateChecked({1, EstimateTarget::Mean, 196, 7, 7, true});
    run.events.caseAbandoned();
    run.clock.now += 3s;
    run.events.caseChosen("example", 12, exampleTwelve());
    run.clock.now += 4s;
    run.events.estimateChecked({1, EstimateTarget::Mean, 196, 7, 7, true});
    run.clock.now += 1s;
    run.events.caseChosen("random", std::nullopt, exampleTwelve()); // the same name: same session
    run.name.reset();                                               // the name rubbed out
    run.clock.now += 1s;
    run.events.caseChosen("random", std::nullopt, exampleTwelve());
    run.events.programQuit();

    const std::vector<std::string> lines = run.lines();
    const std::vector<std::string> expected = {
        R"({"event":"start","time":"at 10 s","version":"9.9.9","pupil":"Anna","language":"ca","t":0})",
        R"({"event":"case","source":"random","frequencies":[1,2,3,4,5,6,7,8,9,10],"t":10})",
        R"({"event":"estimate","pass":1,"target":"MITJANA","arrowColumn":196,"estimate":7,"value":7,"accepted":true,"t":12})",
        R"({"event":"abandon","t":12})",
        // The new session's zero is its first case.
        R"({"event":"start","time":"at 15 s","version":"9.9.9","pupil":"Núria","language":"ca","t":0})",
        R"({"event":"case","source":"example","example":12,"frequencies":[1,2,3,4,5,6,7,8,9,10],"t":0})",
        R"({"event":"estimate","pass":1,"target":"MITJANA","arrowColumn":196,"estimate":7,"value":7,"accepted":true,"t":4})",
        R"({"event":"case","source":"random","frequencies":[1,2,3,4,5,6,7,8,9,10],"t":5})",
        R"({"event":"start","time":"at 21 s","version":"9.9.9","pupil":null,"language":"ca","t":0})",
        R"({"event":"case","source":"random","frequencies":[1,2,3,4,5,6,7,8,9,10],"t":0})",
        R"({"event":"quit","t":0})",
    };
    EXPECT_EQ(lines, expected);
}

TEST(MemoryLog, AClearStartsAfreshAtTheNextCase) {
    NamedRun run;
    run.name = "Anna";
    run.events.caseChosen("random", std::nullopt, exampleTwelve());
    run.clock.now += 2s;
    run.memory.clear();
    EXPECT_EQ(run.memory.text(), "");
    // The rest of the case whose start is gone is not written.
    run.events.estimateChecked({1, EstimateTarget::Mean, 196, 7, 7, true});
    run.events.caseAbandoned();
    EXPECT_EQ(run.memory.text(), "");
    run.name = "Pere";
    run.clock.now += 5s;
    run.events.caseChosen("example", 12, exampleTwelve());
    run.clock.now += 1s;
    run.events.programQuit();
    const std::vector<std::string> expected = {
        R"({"event":"start","time":"at 7 s","version":"9.9.9","pupil":"Pere","language":"ca","t":0})",
        R"({"event":"case","source":"example","example":12,"frequencies":[1,2,3,4,5,6,7,8,9,10],"t":0})",
        R"({"event":"quit","t":1})",
    };
    EXPECT_EQ(run.lines(), expected);
}

TEST(MemoryLog, AClearBeforeTheSessionBeganLeavesItsStartForItsFirstEvent) {
    NamedRun run;
    run.clock.now += 3s;
    run.memory.clear();
    run.name = "Anna";
    run.events.programQuit(); // F10 on the title: a session with no case
    const std::vector<std::string> expected = {
        R"({"event":"start","time":"at 3 s","version":"9.9.9","pupil":"Anna","language":"ca","t":0})",
        R"({"event":"quit","t":3})",
    };
    EXPECT_EQ(run.lines(), expected);
}

} // namespace
} // namespace zq
