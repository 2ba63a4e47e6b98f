// The log of whole headless runs of the built program: a start line for each
// session, the times of the virtual clock, the pupil's name, and a second run
// appending a session of its own.
#include "support/RunProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>

namespace zq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The README's road: example 12, the mean, stopped at column 190 after 137
// empty polls of the sweep, then moved to 196 and accepted.
const std::string readmeRoad = "space space space space space 3 type:12 enter 1 N idle:137 space "
                               "space right right right right right right home space space 3 f10";

class SessionLog : public testing::Test {
  protected:
    void SetUp() override {
        path_ =
            fs::temp_directory_path() /
            ("zq-session-" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".jsonl");
        fs::remove(path_);
    }
    void TearDown() override { fs::remove(path_); }

    test::ProgramRun play(const std::string& keys, std::vector<std::string> more = {}) const {
        std::vector<std::string> arguments = {"--headless",   "--seed", "3", "--log",
                                              path_.string(), "--keys", keys};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return test::runProgram(arguments);
    }
    std::vector<json> events() const {
        std::vector<json> all;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            all.push_back(json::parse(line));
        }
        return all;
    }
    // Each event's name and t.
    std::vector<std::pair<std::string, double>> times() const {
        std::vector<std::pair<std::string, double>> all;
        for (const json& e : events()) {
            all.emplace_back(e["event"], e["t"]);
        }
        return all;
    }

    fs::path path_;
};

TEST_F(SessionLog, TheFirstLineStartsTheSessionWithTimeVersionAndPupil) {
    const auto before = std::chrono::system_clock::now();
    const auto run = play(readmeRoad, {"--pupil", "Núria \"la <b>\" & Co"});
    const auto after = std::chrono::system_clock::now();
    ASSERT_EQ(run.status, 0) << run.err;

    std::ifstream in(path_);
    std::string first;
    std::getline(in, first);
    const std::regex shape(
        R"re(\{"event":"start","time":"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)","version":"([^"]+)","pupil":"Núria \\"la <b>\\" & Co","language":"ca","session":"[0-9a-f]{16}","t":0\})re");
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(first, parts, shape)) << first;
    EXPECT_EQ(parts[2], ZQ_VERSION);

    // The time is the local wall-clock time of the start, to the second.
    std::tm local{};
    std::istringstream timeText(parts[1].str());
    timeText >> std::get_time(&local, "%Y-%m-%dT%H:%M:%S");
    local.tm_isdst = -1;
    const auto logged = std::chrono::system_clock::from_time_t(std::mktime(&local));
    EXPECT_GE(logged, std::chrono::floor<std::chrono::seconds>(before) - std::chrono::seconds(1));
    EXPECT_LE(logged, after);
}

TEST_F(SessionLog, TimesFollowTheVirtualClock) {
    ASSERT_EQ(play(readmeRoad).status, 0);
    // The title's first poll is paced by 1 ms; the pupil's keys come at once;
    // the arrow stops at the 138th step of 25 ms.
    const std::vector<std::pair<std::string, double>> expected = {
        {"start", 0}, {"case", 0.001}, {"estimate", 3.451}, {"estimate", 3.451}, {"quit", 3.451}};
    EXPECT_EQ(times(), expected);

    // The same script gives the same times; a minute of empty polls in the
    // source menu (60 polls of 1/60 s) puts everything after it one second later.
    fs::remove(path_);
    ASSERT_EQ(play(readmeRoad).status, 0);
    EXPECT_EQ(times(), expected);
    fs::remove(path_);
    std::string waited = readmeRoad;
    waited.replace(waited.find(" 3 type:12"), 1, " idle:60 ");
    ASSERT_EQ(play(waited).status, 0);
    const std::vector<std::pair<std::string, double>> later = {
        {"start", 0}, {"case", 1.001}, {"estimate", 4.451}, {"estimate", 4.451}, {"quit", 4.451}};
    EXPECT_EQ(times(), later);
}

TEST_F(SessionLog, AppendingARunAddsASessionWithItsOwnStart) {
    ASSERT_EQ(play(readmeRoad, {"--pupil", "Anna"}).status, 0);
    ASSERT_EQ(play("space space space space space 3 type:12 enter 1 N idle:3 f9 f10").status, 0);
    const std::vector<json> all = events();
    std::vector<std::string> names;
    for (const json& e : all) {
        names.push_back(e["event"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"start", "case", "estimate", "estimate", "quit",
                                               "start", "case", "abandon", "quit"}));
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0]["pupil"], "Anna");
    EXPECT_TRUE(all[5]["pupil"].is_null());
    EXPECT_EQ(all[5]["t"], 0);
    EXPECT_EQ(all[6]["t"], 0.001);
    EXPECT_EQ(all[7]["t"], 0.101); // three empty steps of the sweep of 25 ms, F9 in the fourth
    EXPECT_EQ(all[8]["t"], all[7]["t"]);
}

// F9 or F10 while the balance or the vessels show a check: the check is in the
// log all the same, with its verdict and the time it was made, before the
// pause that the key cut short.
TEST_F(SessionLog, ACheckIsLoggedWhenItIsMadeThoughTheLessonEndsWhileItIsShown) {
    const std::string toTheCheck = "space space space space space 3 type:12 enter ";
    struct Cut {
        const char* keys;
        const char* target;
        std::vector<bool> verdicts;
        const char* last; // the event the key wrote
    };
    const Cut cuts[] = {
        {"1 N idle:137 space idle:60 f9 f10", "MITJANA", {false}, "abandon"},
        {"1 N idle:137 space idle:60 f10", "MITJANA", {false}, "quit"},
        {"1 N idle:137 space space right right right right right right home idle:60 f9 f10",
         "MITJANA",
         {false, true},
         "abandon"},
        {"2 N idle:137 space idle:60 f9 f10", "MEDIANA", {false}, "abandon"},
        {"2 N idle:137 space space idle:60 f10", "MEDIANA", {false}, "quit"},
    };
    for (const Cut& cut : cuts) {
        fs::remove(path_);
        const auto run = play(toTheCheck + cut.keys);
        ASSERT_EQ(run.status, 0) << cut.keys << ": " << run.err;
        std::vector<json> checks;
        double keyTime = -1;
        for (const json& e : events()) {
            if (e["event"] == "estimate") {
                checks.push_back(e);
            } else if (e["event"] == cut.last && keyTime < 0) {
                keyTime = e["t"];
            }
        }
        ASSERT_EQ(checks.size(), cut.verdicts.size()) << cut.keys;
        for (std::size_t i = 0; i < checks.size(); ++i) {
            EXPECT_EQ(checks[i]["target"], cut.target) << cut.keys;
            EXPECT_EQ(checks[i]["accepted"], cut.verdicts[i]) << cut.keys;
        }
        // The arrow stops at the 138th step of the sweep, and is checked at once;
        // the key came a second of polls later.
        EXPECT_EQ(checks.front()["t"], 3.451) << cut.keys;
        EXPECT_GE(keyTime, checks.back()["t"].get<double>() + 0.9) << cut.keys;
    }
}

} // namespace
} // namespace zq
