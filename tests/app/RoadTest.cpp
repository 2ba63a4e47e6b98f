// Whole roads of a pupil through the program, driven by key scripts on the
// headless front end of the built program, checked through its state JSON,
// its snapshots and its log.
#include "platform/Cp437.h"
#include "platform/headless/PngImage.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Past the title (a key) and the four instruction pages (a key each).
constexpr const char* pastTitle = "space space space space space ";
// Example 12 (1..10), the mean, without the other parameter.
constexpr const char* example12Mean = "3 type:12 enter 1 N ";

class Road : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zq-road-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    json state(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return json::parse(in);
    }
    // The events after the session's start line, each without its time "t"
    // and its session (the session log's own tests look at those).
    std::vector<json> log() const {
        std::vector<json> events;
        std::ifstream in(dir_ / "log.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            json event = json::parse(line);
            if (event["event"] != "start") {
                event.erase("t");
                event.erase("session");
                events.push_back(event);
            }
        }
        return events;
    }
    test::ProgramRun play(const std::string& keys) const {
        return test::runProgram(
            {"--headless", "--seed", "3", "--log", file("log.jsonl"), "--keys", keys});
    }
    DecodedPng picture(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        return decodePng(bytes);
    }

    fs::path dir_;
};

// A row of the text screen as CP437, one byte a cell.
std::string row(const json& s, int r) {
    return utf8ToCp437(s["text"][static_cast<std::size_t>(r - 1)].get<std::string>()).value_or("?");
}

TEST_F(Road, TheTypicalCaseOfTheMean) {
    const std::string keys =
        std::string(pastTitle) + example12Mean + "idle:137 space state:" + file("stopped.json") +
        " snap:" + file("balance.png") + " space" +
        " right right right right right right state:" + file("moved.json") +
        " home snap:" + file("level.png") + " space" + " snap:" + file("marked.png") +
        " space state:" + file("menu.json") + " 3 state:" + file("next.json") + " f10";
    const auto run = play(keys);
    ASSERT_EQ(run.status, 0) << run.err;

    const json stopped = state("stopped.json");
    EXPECT_EQ(stopped["mode"], "graphics1");
    EXPECT_EQ(stopped["arrowColumn"], 190);
    EXPECT_EQ(stopped["stats"]["mean"], 7);
    EXPECT_EQ(stopped["stats"]["meanColumn"], 196);
    EXPECT_NEAR(stopped["stats"]["median"].get<double>(), 7.428571, 1e-6);
    EXPECT_EQ(stopped["stats"]["medianColumn"], 206);
    EXPECT_EQ(stopped["targetName"], "MITJANA");
    EXPECT_EQ(stopped["passNumber"], 1);
    EXPECT_EQ(state("moved.json")["arrowColumn"], 196);

    // The balance leans right: its right end (x 84 side) lies lower than the left.
    const DecodedPng balance = picture("balance.png");
    const auto lowestBeamRow = [&](const DecodedPng& p, int x) {
        for (int y = 55; y > 0; --y) {
            if (p.pixels[static_cast<std::size_t>(y * 320 + x)] == 0x55FFFFu) {
                return y;
            }
        }
        return -1;
    };
    EXPECT_GT(lowestBeamRow(balance, 82), lowestBeamRow(balance, 6));
    const DecodedPng level = picture("level.png");
    EXPECT_EQ(lowestBeamRow(level, 82), 34);
    EXPECT_EQ(lowestBeamRow(level, 6), 34);

    // The accepted estimate's white marker hangs below the strip at column 196.
    const DecodedPng marked = picture("marked.png");
    EXPECT_EQ(marked.pixels[160 * 320 + 196], 0xFFFFFFu);
    EXPECT_EQ(marked.pixels[165 * 320 + 196], 0xFFFFFFu);

    const json menu = state("menu.json");
    EXPECT_EQ(menu["mode"], "graphics1");
    EXPECT_TRUE(menu["text"].is_null());

    const json next = state("next.json");
    EXPECT_EQ(next["mode"], "text");
    EXPECT_NE(row(next, 22).find("Opci"), std::string::npos) << row(next, 22);
    EXPECT_NE(row(next, 11).find("1. Amb valors entrats PER L'USUARI."), std::string::npos);

    const auto events = log();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], json::parse(R"({"event":"case","source":"example","example":12,
        "frequencies":[1,2,3,4,5,6,7,8,9,10]})"));
    EXPECT_EQ(events[1], json::parse(R"({"event":"estimate","pass":1,"target":"MITJANA",
        "arrowColumn":190,"estimate":6.75,"value":7,"accepted":false})"));
    EXPECT_EQ(events[2], json::parse(R"({"event":"estimate","pass":1,"target":"MITJANA",
        "arrowColumn":196,"estimate":7,"value":7,"accepted":true})"));
    EXPECT_EQ(events[3], json::parse(R"({"event":"quit"})"));
}

TEST_F(Road, TheOtherParameterOnTheSameChartThenTheClosingMenu) {
    const std::string keys = std::string(pastTitle) + example12Mean +
                             "idle:143 space space space 1 state:" + file("pass2.json") +
                             " idle:153 space space space state:" + file("marked2.json") +
                             " snap:" + file("marked2.png") +
                             " space state:" + file("closing.json") +
                             " 1 state:" + file("newcase.json") + " f10";
    const auto run = play(keys);
    ASSERT_EQ(run.status, 0) << run.err;

    const json pass2 = state("pass2.json");
    EXPECT_EQ(pass2["passNumber"], 2);
    EXPECT_EQ(pass2["target"], 2);
    EXPECT_EQ(pass2["targetName"], "MEDIANA");
    EXPECT_EQ(pass2["otherDisplay"], 5);

    const DecodedPng marked = picture("marked2.png");
    EXPECT_EQ(marked.pixels[160 * 320 + 196], 0xFFFFFFu) << "the first pass's marker stays";
    EXPECT_EQ(marked.pixels[177 * 320 + 206], 0xFF55FFu) << "the second pass's magenta marker";

    const json closing = state("closing.json");
    EXPECT_EQ(closing["mode"], "text");
    EXPECT_EQ(row(closing, 8).substr(19, 13), "O P C I O N S");
    EXPECT_EQ(row(closing, 11).substr(24, 19), "1. Fer un altre cas");
    EXPECT_EQ(closing["cursor"]["visible"], true);

    const json newCase = state("newcase.json");
    EXPECT_NE(row(newCase, 22).find("(1,2,3,4)"), std::string::npos);

    const auto events = log();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1]["arrowColumn"], 196);
    EXPECT_EQ(events[1]["accepted"], true);
    EXPECT_EQ(events[2]["pass"], 2);
    EXPECT_EQ(events[2]["target"], "MEDIANA");
    EXPECT_EQ(events[2]["arrowColumn"], 206);
    EXPECT_NEAR(events[2]["value"].get<double>(), 7.428571, 1e-6);
    EXPECT_EQ(events[2]["accepted"], true);
}

TEST_F(Road, ShowingTheOtherParameterLeadsToTheClosingMenu) {
    const std::string keys =
        std::string(pastTitle) + "3 type:1 enter 2 S state:" + file("chart.json") +
        " idle:107 space space space space state:" + file("closing.json") + " 2";
    const auto run = play(keys);
    ASSERT_EQ(run.status, 0) << run.err;
    const json chart = state("chart.json");
    EXPECT_EQ(chart["otherDisplay"], 3);
    EXPECT_EQ(chart["targetName"], "MEDIANA");
    const json closing = state("closing.json");
    EXPECT_EQ(row(closing, 13).substr(24, 33), "2. Acabar l'execuci\xa2 del programa");
    EXPECT_EQ(log().back(), json::parse(R"({"event":"quit"})"));
}

TEST_F(Road, F9AnywhereStartsANewCaseAndPassNumberIsResetToOne) {
    const std::string keys = std::string(pastTitle) + example12Mean +
                             "idle:20 f9 state:" + file("menu.json") +
                             " 4 2 N idle:3 space state:" + file("case2.json") +
                             " f9 1 type:3 enter type:15 enter state:" + file("entry.json") +
                             " f10 state:" + file("never.json");
    const auto run = play(keys);
    ASSERT_EQ(run.status, 0) << run.err;
    const json menu = state("menu.json");
    EXPECT_EQ(menu["mode"], "text");
    EXPECT_NE(row(menu, 22).find("(1,2,3,4)"), std::string::npos);
    const json case2 = state("case2.json");
    EXPECT_EQ(case2["passNumber"], 1);
    EXPECT_EQ(case2["targetName"], "MEDIANA");
    const json entry = state("entry.json");
    EXPECT_EQ(entry["beeps"], 1) << "15 is refused with a tone";
    EXPECT_EQ(row(entry, 18).substr(13, 2), " 3");
    EXPECT_FALSE(fs::exists(file("never.json")));

    const auto events = log();
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events[1], json::parse(R"({"event":"abandon"})"));
    EXPECT_EQ(events[2]["source"], "random-example");
    EXPECT_EQ(events.back(), json::parse(R"({"event":"quit"})"));
}

TEST_F(Road, F10InGraphicsModeLeavesAnEmptyGreyOnBlackTextScreen) {
    const auto run = play(std::string(pastTitle) + example12Mean + "idle:5 f10");
    ASSERT_EQ(run.status, 0) << run.err;
    // The last picture is not observable by a snapshot after F10; the state
    // after quitProgram is checked in-process by the handler tests.
    EXPECT_EQ(log().back(), json::parse(R"({"event":"quit"})"));
}

TEST_F(Road, TheTitleGivesWayByItselfAfterTenThousandPolls) {
    const auto run = play("idle:9999 state:" + file("title.json") +
                          " idle:1 state:" + file("page1.json") + " f10");
    ASSERT_EQ(run.status, 0) << run.err;
    const json title = state("title.json");
    const json page1 = state("page1.json");
    EXPECT_EQ(title["border"], 0);
    EXPECT_EQ(page1["border"], 1);
    EXPECT_NE(row(page1, 7).find("L'objectiu del programa"), std::string::npos) << row(page1, 7);
}

} // namespace
} // namespace zq
