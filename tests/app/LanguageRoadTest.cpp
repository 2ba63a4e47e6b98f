// The chart's road in another language: the pupil reads the names and words
// of the lesson's language, while the log keeps the targets' keys, which the
// report compares, the same in every language.
#include "support/RunProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays one scripted lesson in Spanish through the program, then reads back what the run left
// behind. The key script names a file for each screen state, and the log goes to the same folder,
// so the run must end before state() or estimates() is called. State files are parsed whole, the
// log line by line. The folder is named after the test and is emptied before and removed after.
class LanguageRoad : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zq-language-road-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    json state(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return json::parse(in);
    }
    std::vector<json> estimates() const {
        std::vector<json> found;
        std::ifstream in(dir_ / "log.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            const json event = json::parse(line);
            // The event is const, so this lookup cannot add a missing key: each log line has to
            // carry "event".
            if (event["event"] == "estimate") {
                found.push_back(event);
            }
        }
        return found;
    }

    fs::path dir_;
};

// Example 12's mean, checked once too far left and once right, then its
// median on the same chart, stopped at once and moved to 7.5.
TEST_F(LanguageRoad, SpanishShowsItsNamesAndTheLogKeepsTheKeys) {
    const std::string keys =
        "space space space space space 3 type:12 enter 1 N idle:137 space state:" +
        file("stopped.json") +
        " space right right right right right right home space state:" + file("accepted.json") +
        " space 1 idle:150 space state:" + file("second.json") + " space space f10";
    const auto run = test::runProgram({"--headless", "--seed", "3", "--language", "es", "--log",
                                       file("log.jsonl"), "--keys", keys});
    ASSERT_EQ(run.status, 0) << run.err;

    const json stopped = state("stopped.json");
    EXPECT_EQ(stopped["targetName"], "MEDIA");
    EXPECT_EQ(stopped["otherName"], "MEDIANA");
    const std::string description = stopped["description"];
    // The space after MEDIA matters: without it the median's heading, which begins with the same
    // letters, would match too.
    EXPECT_NE(description.find("ESTIMACIÓN DE LA MEDIA "), std::string::npos) << description;
    EXPECT_NE(description.find("Estimación: 6,75"), std::string::npos) << description;
    // The estimate 6.75 lies below the mean, 385/55 = 7, so the balance leans to the right.
    EXPECT_NE(description.find("La balanza se inclina hacia la derecha"), std::string::npos)
        << description;

    const std::string accepted = state("accepted.json")["description"];
    EXPECT_NE(accepted.find("¡Aproximación correcta! "), std::string::npos) << accepted;
    // The closing space rules out a longer number such as 7,5.
    EXPECT_NE(accepted.find("MEDIA=7 "), std::string::npos) << accepted;

    const json second = state("second.json");
    EXPECT_EQ(second["targetName"], "MEDIANA");
    EXPECT_EQ(second["passNumber"], 2);
    EXPECT_NE(second["description"].get<std::string>().find("ESTIMACIÓN DE LA MEDIANA"),
              std::string::npos);

    const std::vector<json> checks = estimates();
    // An assertion that stops the test here keeps the indexes 0 to 2 below within the vector.
    ASSERT_EQ(checks.size(), 3u);
    for (const auto& [check, target] :
         {std::pair{0, "MITJANA"}, std::pair{1, "MITJANA"}, std::pair{2, "MEDIANA"}}) {
        // The screen said MEDIA for the first two checks, yet the log holds the key MITJANA;
        // MEDIANA happens to be spelled alike in both.
        EXPECT_EQ(checks[static_cast<std::size_t>(check)]["target"], target) << check;
    }
    EXPECT_EQ(checks[1]["accepted"], true);
}

} // namespace
} // namespace zq
