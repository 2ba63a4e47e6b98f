// The log's lines as the program writes them: a start line for each session,
// every event with its seconds since that start.
#include "app/EventLog.h"
#include "support/HandClock.h"
#include "support/LogEvents.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace zq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class EventLogLines : public testing::Test {
  protected:
    void SetUp() override {
        path_ = fs::temp_directory_path() /
                ("zq-eventlog-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove(path_);
    }
    void TearDown() override { fs::remove(path_); }

    std::vector<std::string> linesWithSessions() const {
        std::vector<std::string> all;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            all.push_back(line);
        }
        return all;
    }
    // The lines as a run writes them, but for the session's identifier, which
    // is drawn afresh each time.
    std::vector<std::string> lines() const { return test::withoutSessions(linesWithSessions()); }

    fs::path path_;
    HandClock clock_;
};

const LogSession anna{"2026-12-23T15:04:05+01:00", "9.9.9", "Anna"};

TEST_F(EventLogLines, EachEventCarriesItsSecondsSinceTheStartLast) {
    clock_.now += 500s; // the clock's own zero is not the session's
    {
        EventLog log(path_.string(), clock_.reader(), anna);
        clock_.now += 1ms;
        FrequencyTable table;
        for (int i = 0; i < 10; ++i) {
            table.frequency[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
        }
        log.caseChosen("example", 12, table);
        clock_.now += 3450ms;
        log.estimateChecked({1, EstimateTarget::Mean, 190, 6.75f, 7, false});
        clock_.now += 6549ms;
        log.estimateChecked({2, EstimateTarget::Median, 206, 7.416667f, 7.428571f, true});
        clock_.now += 2s;
        log.caseAbandoned();
        clock_.now += 20ms;
        log.programQuit();
    }
    const std::vector<std::string> expected = {
        R"({"event":"start","time":"2026-12-23T15:04:05+01:00","version":"9.9.9","pupil":"Anna","language":"ca","t":0})",
        R"({"event":"case","source":"example","example":12,"frequencies":[1,2,3,4,5,6,7,8,9,10],"t":0.001})",
        R"({"event":"estimate","pass":1,"target":"MITJANA","arrowColumn":190,"estimate":6.75,"value":7,"accepted":false,"t":3.451})",
        R"({"event":"estimate","pass":2,"target":"MEDIANA","arrowColumn":206,"estimate":7.416667,"value":7.428571,"accepted":true,"t":10})",
        R"({"event":"abandon","t":12})",
        R"({"event":"quit","t":12.02})",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(EventLogLines, SecondsAreRoundedToTheMillisecondInTheirShortestText) {
    struct Case {
        Clock::duration elapsed;
        const char* text;
    };
    const Case cases[] = {{0us, "0"},           {1ms, "0.001"},  {3425ms, "3.425"},
                          {3400ms, "3.4"},      {61s, "61"},     {3424600us, "3.425"},
                          {3424400us, "3.424"}, {999999us, "1"}, {3600s + 50ms, "3600.05"}};
    {
        EventLog log(path_.string(), clock_.reader(), anna);
        for (const Case& c : cases) {
            clock_.now = Clock::time_point{} + c.elapsed;
            log.programQuit();
        }
    }
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(all[i + 1], std::string(R"({"event":"quit","t":)") + cases[i].text + "}");
    }
}

TEST_F(EventLogLines, AppendingStartsASessionOfItsOwnWithItsOwnZero) {
    {
        EventLog log(path_.string(), clock_.reader(), anna);
        clock_.now += 5s;
        log.programQuit();
    }
    clock_.now += 100s;
    {
        EventLog log(path_.string(), clock_.reader(),
                     LogSession{"2026-12-24T09:00:00+01:00", "9.9.9", {}});
        clock_.now += 2500ms;
        log.programQuit();
    }
    const std::vector<std::string> expected = {
        R"({"event":"start","time":"2026-12-23T15:04:05+01:00","version":"9.9.9","pupil":"Anna","language":"ca","t":0})",
        R"({"event":"quit","t":5})",
        R"({"event":"start","time":"2026-12-24T09:00:00+01:00","version":"9.9.9","pupil":null,"language":"ca","t":0})",
        R"({"event":"quit","t":2.5})",
    };
    EXPECT_EQ(lines(), expected);
}

// Programs that append to one log at once mix their lines: each line names its
// session, just before its time, and each run draws a new one.
TEST_F(EventLogLines, EveryLineCarriesItsSessionsIdentifierBeforeItsTime) {
    for (int run = 0; run < 2; ++run) {
        EventLog log(path_.string(), clock_.reader(), anna);
        log.caseAbandoned();
        log.programQuit();
    }
    const std::regex carried(R"re(^\{"event":.*,"session":"([0-9a-f]{16})","t":[0-9.]+\}$)re");
    std::vector<std::string> ids;
    for (const std::string& line : linesWithSessions()) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, carried)) << line;
        ids.push_back(match[1]);
    }
    ASSERT_EQ(ids.size(), 6u);
    EXPECT_EQ(std::set(ids.begin(), ids.begin() + 3).size(), 1u);
    EXPECT_EQ(std::set(ids.begin() + 3, ids.end()).size(), 1u);
    EXPECT_NE(ids[0], ids[3]);
}

TEST_F(EventLogLines, ASessionAfterALineCutOffStartsOnALineOfItsOwn) {
    std::ofstream(path_, std::ios::binary) << R"({"event":"quit","t":5})"
                                              "\n"
                                           << R"({"event":"estimate","pass":1,"tar)";
    { EventLog log(path_.string(), clock_.reader(), anna); }
    const std::vector<std::string> expected = {
        R"({"event":"quit","t":5})",
        R"({"event":"estimate","pass":1,"tar)",
        R"({"event":"start","time":"2026-12-23T15:04:05+01:00","version":"9.9.9","pupil":"Anna","language":"ca","t":0})",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(EventLogLines, APupilsNameIsEscapedAsJsonText) {
    const std::string name = "Núria \"la <b>\" & Co \\ 3r";
    { EventLog log(path_.string(), clock_.reader(), LogSession{"", "1", name}); }
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0].find(R"("pupil":"Núria \"la <b>\" & Co \\ 3r")"), std::string::npos) << all[0];
    EXPECT_EQ(nlohmann::json::parse(all[0])["pupil"], name);
}

TEST(IsoLocalTime, GivesTheLocalTimeWithItsOffset) {
    struct Case {
        const char* zone;
        const char* text;
    };
    // 2026-12-23 14:04:05 UTC.
    const std::time_t when = 1798034645;
    for (const Case c :
         {Case{"UTC0", "2026-12-23T14:04:05+00:00"}, Case{"CET-1", "2026-12-23T15:04:05+01:00"},
          Case{"EST5", "2026-12-23T09:04:05-05:00"},
          Case{"IST-5:30", "2026-12-23T19:34:05+05:30"}}) {
        test::ScopedEnvironment zone("TZ", c.zone);
        tzset();
        EXPECT_EQ(isoLocalTime(when), c.text) << c.zone;
    }
    tzset();
}

} // namespace
} // namespace zq
