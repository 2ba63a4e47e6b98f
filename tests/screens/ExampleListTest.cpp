#include "screens/ExampleList.h"
#include "screens/DistributionSource.h"
#include "support/ExampleTable.h"
#include "support/Lessons.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace zq {
namespace {

using test::ScriptedMachine;
using test::textAt;
using test::textRow;

const TextCell& cellAt(const Machine& machine, int row, int column) {
    return machine.display().text.cell(row, column);
}

const std::string prompt = "Entreu el nombre de l'exemple triat (1-14)? ";

std::string field(int value) {
    return value < 10 ? " " + std::to_string(value) : std::to_string(value);
}

void expectFrame(const Machine& machine, int left, int top, int right, int bottom) {
    EXPECT_EQ(cellAt(machine, top, left).code, 218) << left << "," << top;
    EXPECT_EQ(cellAt(machine, top, right).code, 191) << left << "," << top;
    EXPECT_EQ(cellAt(machine, bottom, right).code, 217) << left << "," << top;
    EXPECT_EQ(cellAt(machine, bottom, left).code, 192) << left << "," << top;
    for (int c = left + 1; c < right; ++c) {
        EXPECT_EQ(cellAt(machine, top, c).code, 196) << c;
        EXPECT_EQ(cellAt(machine, bottom, c).code, 196) << c;
    }
    for (int r = top + 1; r < bottom; ++r) {
        EXPECT_EQ(cellAt(machine, r, left).code, 179) << r;
        EXPECT_EQ(cellAt(machine, r, right).code, 179) << r;
    }
}

void expectList(const Machine& machine) {
    EXPECT_EQ(cellAt(machine, 1, 1).code, 218);
    EXPECT_EQ(textAt(machine, 2, 2, 17), "ZELTORAQUIMBAVEST");
    EXPECT_EQ(textAt(machine, 5, 31, 23), "NUMERACIO DELS EXEMPLES");

    expectFrame(machine, 8, 6, 77, 8);
    EXPECT_EQ(textAt(machine, 7, 9, 2), " 1");
    EXPECT_EQ(textAt(machine, 7, 74, 2), "14");
    expectFrame(machine, 2, 9, 5, 22);
    EXPECT_EQ(textAt(machine, 10, 3, 2), "_X");
    EXPECT_EQ(textAt(machine, 11, 3, 2), "--");
    for (int j = 1; j <= 10; ++j) {
        EXPECT_EQ(textAt(machine, j + 11, 3, 2), field(j));
    }
    for (int n = 1; n <= 14; ++n) {
        const int column = 5 * n + 4;
        EXPECT_EQ(textAt(machine, 7, column, 2), field(n));
        expectFrame(machine, 5 * n + 3, 9, 5 * n + 6, 22);
        EXPECT_EQ(textAt(machine, 10, column, 2), "_F") << n;
        EXPECT_EQ(textAt(machine, 11, column, 2), "--") << n;
        for (int j = 1; j <= 10; ++j) {
            EXPECT_EQ(textAt(machine, j + 11, column, 2),
                      field(static_cast<int>(test::example(n)[j])))
                << "example " << n << " value " << j;
        }
    }
    // Below the heading everything is grey on blue, the frames included.
    for (int r = 4; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            ASSERT_EQ(cellAt(machine, r, c).foreground, 7) << r << "," << c;
            ASSERT_EQ(cellAt(machine, r, c).background, 1) << r << "," << c;
        }
    }
}

// Row 24 holds the prompt alone, with the cursor where the answer starts.
void expectFreshPrompt(const Machine& machine) {
    EXPECT_EQ(textRow(machine, 24), std::string(7, ' ') + prompt + std::string(29, ' '));
    EXPECT_EQ(machine.cursorRow(), 24);
    EXPECT_EQ(machine.cursorColumn(), 52);
}

TEST(ExampleList, ListOfTheFourteenExamples) {
    ScriptedMachine m("");
    EXPECT_THROW(chooseExample(m.machine, test::catalanLesson), ScriptEnded);
    expectList(m.machine);
    expectFreshPrompt(m.machine);
}

// The list again as a table with headers, each figure as the screen writes
// it; the description says the rest of the screen, and the table goes with it.
TEST(ExampleList, TheListIsAlsoATableThatHoldsWhatTheScreenShows) {
    ScriptedMachine m("type:7");
    EXPECT_THROW(chooseExample(m.machine, test::catalanLesson), ScriptEnded);
    const ScreenNotes notes = m.machine.screenNotes();
    ASSERT_TRUE(notes.table.has_value());
    const ScreenTable& table = *notes.table;
    EXPECT_EQ(table.caption, "Numeració dels exemples: la freqüència F de cada valor de X");
    ASSERT_EQ(table.columns.size(), 15u);
    EXPECT_EQ(table.columns.front(), "X");
    ASSERT_EQ(table.rows.size(), 10u);
    const auto trimmed = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    for (int n = 1; n <= 14; ++n) {
        EXPECT_EQ(table.columns[static_cast<std::size_t>(n)], "Exemple " + std::to_string(n));
        EXPECT_EQ(table.columns[static_cast<std::size_t>(n)],
                  "Exemple " + trimmed(textAt(m.machine, 7, 5 * n + 4, 2)));
    }
    for (int j = 1; j <= 10; ++j) {
        const auto& row = table.rows[static_cast<std::size_t>(j - 1)];
        ASSERT_EQ(row.size(), 15u);
        EXPECT_EQ(row.front(), std::to_string(j));
        for (int n = 1; n <= 14; ++n) {
            EXPECT_EQ(row[static_cast<std::size_t>(n)],
                      trimmed(textAt(m.machine, j + 11, 5 * n + 4, 2)))
                << "example " << n << " value " << j;
            EXPECT_EQ(row[static_cast<std::size_t>(n)],
                      std::to_string(static_cast<int>(test::example(n)[j])));
        }
    }
    EXPECT_EQ(notes.description,
              "ZELTORAQUIMBAVEST NUMERACIO DELS EXEMPLES Entreu el nombre de l'exemple triat "
              "(1-14)? 7")
        << "the rows of the table are not said again";

    m.machine.clearScreen();
    EXPECT_FALSE(m.machine.screenNotes().table.has_value()) << "a cleared screen has no table";
}

TEST(ExampleList, TheAnswerIsEchoedAfterThePrompt) {
    ScriptedMachine m("type:12");
    EXPECT_THROW(chooseExample(m.machine, test::catalanLesson), ScriptEnded);
    EXPECT_EQ(textAt(m.machine, 24, 52, 3), "12 ");
    EXPECT_EQ(m.machine.cursorColumn(), 54);
}

class RefusedAnswer : public testing::TestWithParam<const char*> {};

TEST_P(RefusedAnswer, BeepsAndAsksAgainUnderTheSameList) {
    const std::string answer = GetParam();
    ScriptedMachine m(answer.empty() ? "enter" : "type:" + answer + " enter");
    EXPECT_THROW(chooseExample(m.machine, test::catalanLesson), ScriptEnded);
    EXPECT_EQ(m.machine.beepCount(), 1);
    expectFreshPrompt(m.machine);
    expectList(m.machine);
}

TEST_P(RefusedAnswer, AValidAnswerAfterwardsIsTaken) {
    const std::string answer = GetParam();
    ScriptedMachine m((answer.empty() ? "enter" : "type:" + answer + " enter") + " type:3 enter");
    EXPECT_EQ(chooseExample(m.machine, test::catalanLesson), 3);
    EXPECT_EQ(m.machine.beepCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedAnswer,
                         testing::Values("0", "15", "", "2.5", "-3", "abc", "14.01"));

struct AcceptedAnswer {
    const char* keys;
    int example;
    FrequencyTable table;
};

class AcceptedAnswers : public testing::TestWithParam<AcceptedAnswer> {};

TEST_P(AcceptedAnswers, LoadTheExample) {
    const AcceptedAnswer& accepted = GetParam();
    ScriptedMachine m(std::string("3 ") + accepted.keys);
    const ChosenDistribution chosen = chooseDistributionSource(m.machine, test::catalanLesson);
    EXPECT_EQ(chosen.example, accepted.example);
    EXPECT_EQ(chosen.table, accepted.table);
    EXPECT_EQ(m.machine.beepCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedAnswers,
    testing::Values(
        AcceptedAnswer{"type:14 enter", 14, FrequencyTable{{3, 3, 3, 10, 10, 10, 6, 6, 6, 6}}},
        AcceptedAnswer{"space 7 enter", 7, FrequencyTable{{1, 8, 10, 6, 1, 0, 3, 5, 6, 1}}},
        AcceptedAnswer{"type:7abc enter", 7, FrequencyTable{{1, 8, 10, 6, 1, 0, 3, 5, 6, 1}}},
        AcceptedAnswer{"type:1 enter", 1, FrequencyTable{{2, 4, 6, 8, 10, 10, 8, 6, 4, 2}}},
        AcceptedAnswer{"type:4x backspace backspace 9 enter", 9,
                       FrequencyTable{{1, 6, 14, 8, 6, 5, 3, 3, 2, 1}}}));

} // namespace
} // namespace zq
