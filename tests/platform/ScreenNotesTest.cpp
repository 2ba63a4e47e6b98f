// The Machine's notes of the screen: what it hands its front end, when, and how
// a text screen and a graphics screen are put into words.
#include "platform/Machine.h"
#include "platform/TextScreenWords.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace zq {
namespace {

using test::ScriptedMachine;

// A front end that records the notes it is told; every poll finds a key.
class NotesRecorder : public FrontEnd {
  public:
    void present(const Display&) override {}
    std::optional<KeyEvent> takeKey() override { return KeyEvent::key("x"); }
    void waitUntil(Clock::time_point, bool) override {}
    Clock::time_point now() override { return {}; }
    void beep() override {}
    void screenChanged(const ScreenNotes& notes) override { told.push_back(notes); }

    std::vector<ScreenNotes> told;
};

TEST(TextScreenWords, ReadsTheRowsAsTheScreenShowsThem) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> rows; // row, CP437 text from column 1
        std::string words;
    };
    const std::vector<Case> cases = {
        {"a blank screen has no words", {}, ""},
        {"rows in order, trimmed, one blank between",
         {{20, "   second  "}, {3, "  first"}},
         "first second"},
        {"runs of blanks inside a row become one", {{7, "la  MITJANA   i"}}, "la MITJANA i"},
        {"frame characters are left out",
         {{1, "\xda\xc4\xc4\xbf"}, {2, "\xb3ZQ\xb3"}, {3, "\xc0\xc4\xc4\xd9"}},
         "ZQ"},
        {"a frame between words parts them", {{13, "X\xb3 1\xb3"}}, "X 1"},
        {"letters as the display shows them, in UTF-8",
         {{11, "freq\x9a\x8ancies"}, {16, "Opci\xa2"}},
         "freqÜències Opció"},
    };
    for (const Case& c : cases) {
        TextScreen screen;
        screen.fill(TextCell{' ', 7, 1});
        for (const auto& [row, text] : c.rows) {
            for (std::size_t i = 0; i < text.size(); ++i) {
                screen.setCell(row, static_cast<int>(i) + 1,
                               TextCell{static_cast<std::uint8_t>(text[i]), 7, 1});
            }
        }
        EXPECT_EQ(textScreenWords(screen), c.words) << c.what;
    }
}

TEST(DescriptionParts, JoinsThePartsInRankOrderWhateverOrderTheyWereSet) {
    DescriptionParts parts;
    parts.set(5, "Premeu l'espaiador");
    parts.set(1, "ESTIMACIÓ DE LA MITJANA");
    parts.set(3, "Estimació: 6.75");
    EXPECT_EQ(parts.joined(), "ESTIMACIÓ DE LA MITJANA Estimació: 6.75 Premeu l'espaiador");
    parts.set(3, "");
    EXPECT_EQ(parts.get(3), "");
    EXPECT_EQ(parts.joined(), "ESTIMACIÓ DE LA MITJANA Premeu l'espaiador");
    parts.set(1, "ESTIMACIÓ DE LA MEDIANA");
    EXPECT_EQ(parts.get(1), "ESTIMACIÓ DE LA MEDIANA");
    parts.clear();
    EXPECT_EQ(parts.joined(), "");
}

TEST(ScreenNotes, TheFrontEndIsToldAtAPollAndOnlyWhenTheNotesChanged) {
    NotesRecorder recorder;
    Machine machine(recorder, 1);
    machine.locate(5, 10);
    machine.writeText("Hola");
    machine.expectKeys({"1", "2"}, "1: un, 2: dos");
    EXPECT_TRUE(recorder.told.empty()) << "nothing is told before the program waits";

    machine.readKey();
    ASSERT_EQ(recorder.told.size(), 1u);
    EXPECT_EQ(recorder.told[0],
              (ScreenNotes{std::vector<std::string>{"1", "2"}, "1: un, 2: dos", "Hola"}));

    machine.readKey();
    machine.locate(1, 1); // the cursor moves, the words stay
    machine.readKey();
    EXPECT_EQ(recorder.told.size(), 1u) << "the same notes are not told again";

    machine.writeText("Adeu");
    machine.readKey();
    ASSERT_EQ(recorder.told.size(), 2u);
    EXPECT_EQ(recorder.told[1].description, "Adeu Hola");
}

TEST(ScreenNotes, EnteringAModeForgetsTheKeysAndTheParts) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.setMode(1);
    machine.expectKeys({"space"}, "Espai: continua");
    machine.descriptionParts().set(1, "ESTIMACIÓ DE LA MITJANA");
    EXPECT_EQ(machine.screenNotes().description, "ESTIMACIÓ DE LA MITJANA");
    ASSERT_TRUE(machine.screenNotes().keys);

    machine.setTextMode();
    EXPECT_EQ(machine.screenNotes(), ScreenNotes{});
    machine.setMode(1);
    EXPECT_EQ(machine.screenNotes(), ScreenNotes{}) << "the parts of the last chart are gone";

    machine.expectKeys({"space"}, "Espai: continua");
    machine.descriptionParts().set(1, "ESTIMACIÓ DE LA MITJANA");
    machine.clearScreen();
    EXPECT_EQ(machine.screenNotes().description, "") << "a cleared chart has no words";
    EXPECT_TRUE(machine.screenNotes().keys) << "clearing the screen ends no wait";
}

TEST(ScreenNotes, AGraphicsScreenIsDescribedByItsPartsNotByTheTextBeneath) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.locate(3, 3);
    machine.writeText("text screen");
    EXPECT_EQ(machine.screenNotes().description, "text screen");
    machine.setMode(1);
    machine.locate(3, 1);
    machine.writeText("O P C I O N S"); // on the graphics grid: pixels only
    EXPECT_EQ(machine.screenNotes().description, "");
    machine.descriptionParts().set(0, "O P C I O N S");
    EXPECT_EQ(machine.screenNotes().description, "O P C I O N S");
}

TEST(ScreenNotes, TheSpokenFormSaysTextAndGraphicsScreensTheScreenKeepsItsLetters) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.setSpokenForm([](std::string_view shown) { return "<" + std::string(shown) + ">"; });
    machine.locate(3, 3);
    machine.writeText("text screen");
    EXPECT_EQ(machine.screenNotes().description, "<text screen>");
    EXPECT_EQ(textScreenWords(machine.display().text), "text screen");
    machine.writeText(" again");
    EXPECT_EQ(machine.screenNotes().description, "<text screen again>");
    machine.setMode(1);
    machine.descriptionParts().set(0, "O P C I O N S");
    EXPECT_EQ(machine.screenNotes().description, "<O P C I O N S>");
}

TEST(ScreenNotes, ATableStandsForItsRowsUntilTheScreenIsCleared) {
    NotesRecorder recorder;
    Machine machine(recorder);
    machine.locate(1, 1);
    machine.writeText("TITOL");
    machine.locate(2, 1);
    machine.writeText("1 2 3");
    machine.locate(3, 1);
    machine.writeText("4 5 6");
    machine.locate(4, 1);
    machine.writeText("Quin?");
    machine.readKey();
    ASSERT_EQ(recorder.told.size(), 1u);
    EXPECT_EQ(recorder.told[0].description, "TITOL 1 2 3 4 5 6 Quin?");
    EXPECT_FALSE(recorder.told[0].table);

    const ScreenTable table{"Xifres", {"A", "B", "C"}, {{"1", "2", "3"}, {"4", "5", "6"}}, 2, 3};
    machine.showTable(table);
    machine.readKey();
    ASSERT_EQ(recorder.told.size(), 2u) << "a new table is news to the front end";
    EXPECT_EQ(recorder.told[1].description, "TITOL Quin?");
    EXPECT_EQ(recorder.told[1].table, table);

    machine.clearScreen();
    machine.readKey();
    ASSERT_EQ(recorder.told.size(), 3u);
    EXPECT_EQ(recorder.told[2], ScreenNotes{}) << "the table went with its screen";

    machine.showTable(table);
    machine.setMode(1);
    EXPECT_FALSE(machine.screenNotes().table) << "a graphics screen shows no text table";
}

} // namespace
} // namespace zq
