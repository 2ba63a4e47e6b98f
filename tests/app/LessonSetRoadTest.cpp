// A teacher's set in the built program: the list of its examples by name, a
// page at a time, the random choice among them, the names in the log, the
// state and the report, and a lesson that fixes its target and its source.
#include "support/RunProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace zq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Past the title (a key) and the four instruction pages (a key each).
const std::string pastTitle = "space space space space space ";
// The mean of 1..10 (7): the arrow stopped at 6.75, then moved on to 7.
const std::string meanOfOneToTen =
    "idle:137 space space right right right right right right home space space ";

// The set's name is taken from the second line, not from the one starting with #. Each later line
// is an example: its name, then ten frequencies. The third name holds commas and accented
// capitals, which the separator and the screen have to cope with.
const std::string threeSet = "# 2n B\n"
                             "Famílies de 2n B\n"
                             "Germans i germanes;0;8;9;4;2;1;0;0;0;0\n"
                             "Llibres de l'estiu;3;6;9;7;4;2;1;0;0;1\n"
                             "Òscar, Àngels i Núria;1;2;3;4;5;6;7;8;9;10\n";

// In the order of the lines above, so example n is at index n - 1 here and in threeNames.
const std::vector<std::vector<double>> threeTables = {{0, 8, 9, 4, 2, 1, 0, 0, 0, 0},
                                                      {3, 6, 9, 7, 4, 2, 1, 0, 0, 1},
                                                      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
const std::vector<std::string> threeNames = {"Germans i germanes", "Llibres de l'estiu",
                                             "Òscar, Àngels i Núria"};

// Gives each test a folder of its own for the set, the log, the states and the reports. A test
// writes its set, plays a key script to the end, and only then reads the files back.
class LessonSet : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zq-lesson-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run cut short may have left files here, and an old log or state must not be read as
        // this run's.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the program opens it.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return file(name);
    }
    json state(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return json::parse(in);
    }
    std::vector<json> log(const std::string& name = "log.jsonl") const {
        std::vector<json> events;
        std::ifstream in(dir_ / name);
        std::string line;
        while (std::getline(in, line)) {
            events.push_back(json::parse(line));
        }
        return events;
    }
    // Read in binary so that the carriage returns of the CSV stay visible to the checks.
    std::string whole(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The script with each state written into the test's folder.
    std::string inFolder(std::string keys) const {
        const std::string token = "state:";
        // Each search starts after the token just handled, so no token gets the folder twice. For
        // example, "state:list.json" becomes "state:", the folder, then "list.json".
        for (std::size_t at = keys.find(token); at != std::string::npos;
             at = keys.find(token, at + 1)) {
            // Joining an empty name to the path leaves a separator at its end, ready for the file
            // name that follows.
            keys.insert(at + token.size(), (dir_ / "").string());
        }
        return keys;
    }
    // The seed and the log's name are the same for each call, so a test that plays more than once
    // must clear or allow for earlier lines. The extra arguments go last, after the key script.
    test::ProgramRun play(const std::string& set, const std::string& keys,
                          std::vector<std::string> more = {}) const {
        std::vector<std::string> arguments = {"--headless",      "--seed", "3",
                                              "--examples",      set,      "--log",
                                              file("log.jsonl"), "--keys", inFolder(keys)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return test::runProgram(arguments);
    }

    fs::path dir_;
};

// Rows are counted from 1, as on the screen. The result is UTF-8, so an accented letter takes two
// bytes and shifts the offsets of what comes after it.
std::string row(const json& state, int row) {
    return state["text"][row - 1].get<std::string>();
}

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(LessonSet, TheListNamesTheSetAndItsExamplesAndTwoPlaysTheSecond) {
    const std::string set = write("2nB.csv", threeSet);
    const auto run = play(set, pastTitle + "3 state:list.json type:2 enter 1 N state:chart.json " +
                                   "idle:137 space space f10");
    ASSERT_EQ(run.status, 0) << run.err;

    const json list = state("list.json");
    // The name has 16 characters, and (80 - 16) / 2 = 32 blanks before it centre it on the row.
    // The offset equals the column here because only blanks come first.
    EXPECT_EQ(row(list, 5).find("Famílies de 2n B"), 32u) << row(list, 5);
    // The 26 bytes are four blanks, "1. ", the 18 letters of the name and one blank, which shows
    // that the name ends there.
    EXPECT_EQ(row(list, 7).substr(0, 26), "    1. Germans i germanes ");
    EXPECT_EQ(row(list, 8).substr(0, 26), "    2. Llibres de l'estiu ");
    // The screen's code page has no capital Ò or À.
    EXPECT_EQ(row(list, 9).substr(0, 30), "    3. Oscar, Angels i Núria ");
    EXPECT_TRUE(holds(row(list, 24), "Entreu el nombre de l'exemple triat (1-3)? "))
        << row(list, 24);
    EXPECT_FALSE(holds(row(list, 22), "Pàgina")) << "one page needs no page keys";
    EXPECT_EQ(list["keys"],
              json({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "backspace", "enter"}));
    EXPECT_EQ(list["exampleSet"], "Famílies de 2n B");
    // No example is chosen yet, so the name is null; the key itself is present whenever a set is
    // in use.
    EXPECT_EQ(list["exampleName"], nullptr);

    const json chart = state("chart.json");
    EXPECT_EQ(chart["frequencies"], json(threeTables[1]));
    EXPECT_EQ(chart["stats"]["total"], 33);
    // The weighted sum 3 + 12 + 27 + 28 + 20 + 12 + 7 + 10 is 119, and 119 / 33 = 3.606, given to
    // two decimals.
    EXPECT_EQ(chart["stats"]["mean"], 3.61);
    EXPECT_EQ(chart["exampleName"], "Llibres de l'estiu");
    EXPECT_EQ(chart["exampleSet"], "Famílies de 2n B");

    const std::vector<json> events = log();
    // Event 0 is the session's start and event 1 the chosen case; the size is asserted first
    // because both are indexed.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0]["exampleSet"], "Famílies de 2n B");
    EXPECT_EQ(events[1]["source"], "example");
    EXPECT_EQ(events[1]["example"], 2);
    EXPECT_EQ(events[1]["exampleName"], "Llibres de l'estiu");
    EXPECT_EQ(events[1]["frequencies"], json(threeTables[1]));

    const auto report = test::runProgram(
        {"report", "-o", file("informe.html"), "--csv", file("classe.csv"), file("log.jsonl")});
    ASSERT_EQ(report.status, 0) << report.err;
    const std::string csv = whole("classe.csv");
    // Rows end in CR LF, so cutting at the line feed leaves the CR, which proves that example_name
    // is the last column.
    EXPECT_TRUE(holds(csv.substr(0, csv.find('\n')), ",example_name\r")) << csv;
    EXPECT_TRUE(holds(csv, ",example,2,3 6 9 7 4 2 1 0 0 1,MITJANA,")) << csv;
    // The search for the last comma starts before the closing CR LF. It finds the whole field only
    // because this example's name has no comma of its own.
    EXPECT_EQ(csv.substr(csv.rfind(',', csv.size() - 3)), ",Llibres de l'estiu\r\n") << csv;
    // The apostrophe is expected in its escaped HTML form.
    EXPECT_TRUE(holds(whole("informe.html"), "exemple 2, «Llibres de l&#39;estiu»"))
        << "the report names the case";
}

TEST_F(LessonSet, TheRandomExampleIsAlwaysOneOfTheSet) {
    const std::string set = write("2nB.csv", threeSet);
    std::set<std::string> drawn;
    for (const char* seed : {"1", "2", "3", "4", "5", "6", "7", "8"}) {
        SCOPED_TRACE(seed);
        const auto run = test::runProgram({"--headless", "--seed", seed, "--examples", set, "--log",
                                           file("log.jsonl"), "--keys",
                                           inFolder(pastTitle + "4 state:options.json f10")});
        ASSERT_EQ(run.status, 0) << run.err;
        const json options = state("options.json");
        const std::vector<json> events = log();
        // Leaving at the options screen makes quit the last event and the case the one before it.
        // Counting from the end also passes over lines that earlier seeds left in the same log.
        const json& chosen = events[events.size() - 2];
        ASSERT_EQ(chosen["source"], "random-example");
        const int n = chosen["example"].get<int>();
        // Checked before n - 1 is used as an index into the two tables.
        ASSERT_TRUE(n >= 1 && n <= 3) << n;
        EXPECT_EQ(chosen["exampleName"], threeNames[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(options["frequencies"], json(threeTables[static_cast<std::size_t>(n - 1)]));
        EXPECT_EQ(options["exampleName"], chosen["exampleName"]);
        drawn.insert(chosen["exampleName"].get<std::string>());
    }
    // The loop above would also pass if the same example came up each time; this rules that out.
    // The seeds are fixed, so the result repeats.
    EXPECT_GE(drawn.size(), 2u) << "eight seeds draw more than one of three";
}

TEST_F(LessonSet, FortyExamplesTurnPagesAndKeepWhatIsTyped) {
    std::string text = "Quaranta grups\n";
    for (int n = 1; n <= 40; ++n) {
        // The last frequency runs from 1 to 14 and differs between neighbouring groups, so a
        // choice that is off by one shows. Group 35 gets 35 % 14 + 1 = 8, the value expected at
        // the end.
        text +=
            "Grup " + std::to_string(n) + ";1;2;3;4;5;6;7;8;9;" + std::to_string(n % 14 + 1) + "\n";
    }
    const std::string set = write("quaranta.csv", text);
    // The script presses the page keys at both ends of the list, where nothing may change, and
    // types the 3 and the 5 of 35 on different pages.
    const auto run =
        play(set, pastTitle + "3 state:page1.json pgup state:still1.json type:3 pgdn " +
                      "state:page2.json pgdn state:still2.json pgup " +
                      "state:back1.json type:5 enter state:options.json f10");
    ASSERT_EQ(run.status, 0) << run.err;

    const json page1 = state("page1.json");
    // A page holds 30 names: 15 down rows 7 to 21, then 15 more from offset 38. Forty examples
    // therefore need two pages, the second with 31 to 40 in the left half only.
    EXPECT_EQ(row(page1, 7).substr(0, 14), "    1. Grup 1 ");
    EXPECT_EQ(row(page1, 21).substr(0, 15), "   15. Grup 15 ");
    EXPECT_EQ(row(page1, 7).substr(38, 15), "   16. Grup 16 ");
    EXPECT_EQ(row(page1, 21).substr(38, 15), "   30. Grup 30 ");
    EXPECT_TRUE(holds(row(page1, 22), "Pàgina 1 de 2")) << row(page1, 22);
    EXPECT_TRUE(holds(row(page1, 22), "AvPàg: pàgina següent   RePàg: pàgina anterior"));
    EXPECT_TRUE(holds(row(page1, 24), "(1-40)? "));
    const std::vector<std::string> keys = page1["keys"];
    // The page keys are added at the end of the list of accepted keys, and only when there is more
    // than one page.
    EXPECT_EQ(std::vector<std::string>(keys.end() - 2, keys.end()),
              (std::vector<std::string>{"pgup", "pgdn"}));
    EXPECT_EQ(state("still1.json")["text"], page1["text"]) << "no page before the first";

    const json page2 = state("page2.json");
    EXPECT_EQ(row(page2, 7).substr(0, 15), "   31. Grup 31 ");
    EXPECT_EQ(row(page2, 16).substr(0, 15), "   40. Grup 40 ");
    // Page 1 had names in this row and in the right half, so blanks here show that turning the
    // page wiped them.
    EXPECT_EQ(row(page2, 17), std::string(80, ' '));
    EXPECT_EQ(row(page2, 7).substr(38), std::string(42, ' '));
    EXPECT_TRUE(holds(row(page2, 22), "Pàgina 2 de 2"));
    EXPECT_TRUE(holds(row(page2, 24), "(1-40)? 3")) << "what was typed stays";
    // The cursor has to return to the answer line after the page is redrawn.
    EXPECT_EQ(page2["cursor"]["column"], 53);
    EXPECT_EQ(state("still2.json")["text"], page2["text"]) << "no page after the last";
    EXPECT_EQ(row(state("back1.json"), 7), row(page1, 7));

    // The 3 typed on page 1 and the 5 typed after two page turns make 35.
    EXPECT_EQ(state("options.json")["exampleName"], "Grup 35");
    EXPECT_EQ(state("options.json")["frequencies"], json({1, 2, 3, 4, 5, 6, 7, 8, 9, 8}));
}

// A lesson of the mean alone, from the list alone: no source menu, no options
// screen, and after the estimate the menu of a new case or the end.
const std::string meanLesson = "Mitjanes de 3r\n"
                               "@targets;mean;;;;;;;;;\n"
                               "@sources;list;;;;;;;;;\n"
                               "Dotze;1;2;3;4;5;6;7;8;9;10\n"
                               "Germans;0;8;9;4;2;1;0;0;0;0\n";

// One language's run: its code and the two texts that should differ, while the path through the
// lesson stays the same.
struct MeanRoad {
    const char* language;
    std::string listPrompt;
    std::string closingLine;
};

// Plays the lesson in Catalan and then in Spanish. The first example must keep the frequencies 1
// to 10, since the recorded arrow moves are made for its mean, 7.
TEST_F(LessonSet, ALessonOfTheMeanAloneSkipsEveryChoiceItFixes) {
    const std::string set = write("mitjanes.csv", meanLesson);
    const MeanRoad roads[] = {
        {"ca", "Entreu el nombre de l'exemple triat (1-2)? ", "1. Fer un altre cas"},
        {"es", "Introduzca el número del ejemplo elegido (1-2)? ", "1. Hacer otro caso"},
    };
    for (const MeanRoad& road : roads) {
        SCOPED_TRACE(road.language);
        // Both runs log to the same file, and the count of estimates below is for one run.
        fs::remove(dir_ / "log.jsonl");
        const auto run =
            play(set,
                 pastTitle + "state:list.json type:1 enter state:chart.json " + meanOfOneToTen +
                     "state:closing.json 1 type:2 enter " + "state:second.json f10",
                 {"--language", road.language});
        ASSERT_EQ(run.status, 0) << run.err;

        const json list = state("list.json");
        EXPECT_TRUE(holds(row(list, 5), "Mitjanes de 3r")) << "the source menu is skipped";
        EXPECT_TRUE(holds(row(list, 24), road.listPrompt)) << row(list, 24);

        const json chart = state("chart.json");
        // The chart follows at once on the example's number and enter, without the keys 1 and N
        // that the lesson with free choices needs in between.
        EXPECT_EQ(chart["mode"], "graphics1") << "the options screen is skipped";
        EXPECT_EQ(chart["target"], 1);
        EXPECT_EQ(chart["otherDisplay"], 1) << "the median is never shown";

        const json closing = state("closing.json");
        EXPECT_EQ(closing["mode"], "text");
        // Key 1 starts another case, and the script then types an example number straight away, as
        // the source menu is skipped here too.
        EXPECT_EQ(closing["keys"], json({"1", "2"}));
        EXPECT_TRUE(holds(row(closing, 11), road.closingLine)) << row(closing, 11);

        const json second = state("second.json");
        EXPECT_EQ(second["mode"], "graphics1");
        EXPECT_EQ(second["target"], 1);
        EXPECT_EQ(second["exampleName"], "Germans");

        int estimates = 0;
        for (const json& event : log()) {
            if (event["event"] == "estimate") {
                ++estimates;
                EXPECT_EQ(event["target"], "MITJANA");
            }
        }
        // The first case is checked at 6.75 and again at 7; the second case is left before a
        // check. Both carry the Catalan key, in the Spanish run as well.
        EXPECT_EQ(estimates, 2);
    }
}

TEST_F(LessonSet, ASourceMenuShowsOnlyTheSourcesOffered) {
    // The directive is written here with a colon, where the lesson of the mean uses semicolons;
    // "examples" offers the list and the random choice together.
    const std::string set =
        write("conjunt.csv", "Conjunt\n@sources: examples\nDotze;1;2;3;4;5;6;7;8;9;10\n");
    const auto run =
        play(set, pastTitle + "state:menu.json 1 2 state:still.json 4 " + "state:options.json f10");
    ASSERT_EQ(run.status, 0) << run.err;
    const json menu = state("menu.json");
    EXPECT_EQ(menu["keys"], json({"3", "4"}));
    // The choices on offer keep their numbers and their places: the rows above stay blank, and 3
    // does not move up to become 1.
    EXPECT_EQ(row(menu, 11), std::string(80, ' '));
    EXPECT_EQ(row(menu, 13), std::string(80, ' '));
    // The options name the teacher's distributions, not the program's.
    EXPECT_TRUE(holds(row(menu, 15), "3. Escollida  PER  L'USUARI  D'ENTRE LES"));
    EXPECT_TRUE(holds(row(menu, 16), "   DISTRIBUCIONS DEL JOC DEL PROFESSORAT."));
    EXPECT_TRUE(holds(row(menu, 19), "   D'ENTRE LES DISTRIBUCIONS DEL PROFESSORAT."));
    EXPECT_TRUE(holds(row(menu, 22), "Opció que es tria (3,4)? ")) << row(menu, 22);
    // The state is taken after pressing 1 and 2, so an equal text means that neither key did
    // anything.
    EXPECT_EQ(state("still.json")["text"], menu["text"]) << "1 and 2 are not offered";
    EXPECT_TRUE(holds(row(state("options.json"), 8), "O P C I O N S"));
}

// The counterpart of the tests with a set: the same random choice, played without --examples.
TEST_F(LessonSet, WithoutASetTheStateAndTheLogHaveNoNames) {
    const auto run = test::runProgram({"--headless", "--seed", "3", "--log", file("log.jsonl"),
                                       "--keys", inFolder(pastTitle + "4 state:options.json f10")});
    ASSERT_EQ(run.status, 0) << run.err;
    const json options = state("options.json");
    // The key must be absent, which is stricter than null, the value it has when a set is in use
    // and no example is chosen.
    EXPECT_FALSE(options.contains("exampleName"));
    EXPECT_FALSE(options.contains("exampleSet"));
    for (const json& event : log()) {
        EXPECT_FALSE(event.contains("exampleName")) << event;
        EXPECT_FALSE(event.contains("exampleSet")) << event;
    }
}

} // namespace
} // namespace zq
