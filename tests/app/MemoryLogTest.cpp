// The log kept in memory, as the browser page keeps it: the very lines the log
// file gets for the same sessions, and a start line that waits for the
// session's first event to name the pupil as they are by then.
#include "app/MemoryLog.h"
#include "app/EventLog.h"
#include "support/HandClock.h"
#include "support/LogEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

FrequencyTable exampleTwelve() {
    FrequencyTable table;
    for (int i = 0; i < 10; ++i) {
        table.frequency[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
    }
    return table;
}

// A lesson's events on the clock, the same whichever log takes them.
void playLesson(PupilEvents& log, HandClock& clock) {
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
    log.caseChosen("typed", std::nullopt, typed);
    clock.now += 40ms;
    log.programQuit();
}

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
                        R"("version":"9.9.9","pupil":null,"t":0})");
    EXPECT_EQ(lines[15], R"({"event":"quit","t":7.802})");
}

TEST(MemoryLog, TheStartLineTakesTheNameAsItIsAtTheSessionsFirstEvent) {
    HandClock clock;
    MemoryLog memory;
    std::optional<std::string> name;
    int asked = 0;
    LogLines& session = memory.newSession(clock.reader(), [&] {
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
                        R"("version":"9.9.9","pupil":"Anna","t":0})");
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
    EXPECT_EQ(test::withoutSession(read),
              R"({"event":"start","time":"first","version":"1","pupil":"Anna","t":0})"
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

} // namespace
} // namespace zq
