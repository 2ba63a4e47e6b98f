#include "platform/Cp437.h"
#include "screens/DistributionSource.h"
#include "support/Lessons.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zq {
namespace {

using test::ScriptedMachine;
using test::textAt;

const TextCell& cellAt(const Machine& machine, int row, int column) {
    return machine.display().text.cell(row, column);
}

// Field i's number stands in columns 6i+8 and 6i+9 of row 18.
int fieldColumn(int i) {
    return 6 * i + 8;
}

std::string repeat(std::string_view keys, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) {
        script += ' ';
        script += keys;
    }
    return script;
}

TEST(FrequencyEntry, ScreenLayout) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    EXPECT_THROW(enterFrequencies(machine, test::catalanLesson), ScriptEnded);

    EXPECT_EQ(textAt(machine, 2, 2, 17), "ZELTORAQUIMBAVEST");
    const std::string row7 =
        utf8ToCp437("Indiqueu les freqüències absolutes - no  superiors a 14 -").value();
    EXPECT_EQ(textAt(machine, 7, 1, 80), std::string(6, ' ') + row7 + std::string(17, ' '));
    for (int c = 7; c <= 63; ++c) {
        EXPECT_EQ(cellAt(machine, 7, c).foreground, c >= 20 && c <= 41 ? 14 : 7) << c;
    }
    EXPECT_EQ(textAt(machine, 8, 7, 49), "de  cadascun  dels  valors  de  la  variable  X :");

    for (const int top : {11, 16}) {
        const int bottom = top + 4;
        EXPECT_EQ(cellAt(machine, top, 7), (TextCell{218, 7, 1}));
        EXPECT_EQ(cellAt(machine, top, 72), (TextCell{191, 7, 1}));
        EXPECT_EQ(cellAt(machine, bottom, 72), (TextCell{217, 7, 1}));
        EXPECT_EQ(cellAt(machine, bottom, 7), (TextCell{192, 7, 1}));
        EXPECT_EQ(cellAt(machine, top + 2, 7).code, 179);
        EXPECT_EQ(cellAt(machine, bottom, 40).code, 196);
    }
    EXPECT_EQ(cellAt(machine, 13, 9), (TextCell{'X', 7, 1}));
    EXPECT_EQ(cellAt(machine, 18, 9), (TextCell{'F', 7, 1}));

    // Ten black value cells over ten black entry cells, blue between them.
    const std::array<const char*, 10> valueCells{"  1 ", "  2 ", "  3 ", "  4 ", "  5 ",
                                                 "  6 ", "  7 ", "  8 ", "  9 ", " 10 "};
    for (int i = 1; i <= 10; ++i) {
        const int first = 6 * i + 7;
        EXPECT_EQ(textAt(machine, 13, first, 4), valueCells[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(textAt(machine, 18, first, 4), "    ");
        for (int c = first; c < first + 4; ++c) {
            EXPECT_EQ(cellAt(machine, 13, c).background, 0) << i;
            EXPECT_EQ(cellAt(machine, 18, c).background, 0) << i;
        }
        EXPECT_EQ(cellAt(machine, 13, first + 4).background, 1) << i;
        EXPECT_EQ(cellAt(machine, 18, first - 1).background, 1) << i;
    }
    EXPECT_EQ(machine.cursorRow(), 18);
    EXPECT_EQ(machine.cursorColumn(), 14);
    EXPECT_TRUE(machine.display().cursor.visible);
}

struct AcceptedCase {
    const char* keys;
    float stored;
    const char* shown;
};

class FirstFieldAccepts : public testing::TestWithParam<AcceptedCase> {};

TEST_P(FirstFieldAccepts, StoresAndShowsTheValue) {
    const AcceptedCase& accepted = GetParam();
    ScriptedMachine m(std::string(accepted.keys) + repeat("1 enter", 9));
    const FrequencyTable table = enterFrequencies(m.machine, test::catalanLesson);
    EXPECT_EQ(table[1], accepted.stored);
    EXPECT_EQ(textAt(m.machine, 18, fieldColumn(1), 2), accepted.shown);
    EXPECT_EQ(cellAt(m.machine, 18, fieldColumn(1) + 1).background, 0);
    EXPECT_EQ(m.machine.beepCount(), 0);
    for (int i = 2; i <= 10; ++i) {
        EXPECT_EQ(table[i], 1.0F);
        EXPECT_EQ(textAt(m.machine, 18, fieldColumn(i), 2), " 1");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstFieldAccepts,
                         testing::Values(AcceptedCase{"enter", 0.0F, " 0"},
                                         AcceptedCase{"type:14 enter", 14.0F, "14"},
                                         AcceptedCase{"type:ab enter", 0.0F, " 0"},
                                         AcceptedCase{"type:7x enter", 7.0F, " 7"},
                                         AcceptedCase{"type:.5 enter", 0.5F, " 1"},
                                         AcceptedCase{"type:09 enter", 9.0F, " 9"},
                                         AcceptedCase{"right 6 enter", 6.0F, " 6"}));

class FirstFieldRefuses : public testing::TestWithParam<const char*> {};

TEST_P(FirstFieldRefuses, BeepsAndEmptiesTheField) {
    ScriptedMachine m(std::string("type:") + GetParam() + " enter");
    EXPECT_THROW(enterFrequencies(m.machine, test::catalanLesson), ScriptEnded);
    EXPECT_EQ(m.machine.beepCount(), 1);
    EXPECT_EQ(textAt(m.machine, 18, 13, 4), "    ");
    EXPECT_EQ(m.machine.cursorRow(), 18);
    EXPECT_EQ(m.machine.cursorColumn(), fieldColumn(1));
}

TEST_P(FirstFieldRefuses, TheSameFieldIsTypedAgain) {
    ScriptedMachine m(std::string("type:") + GetParam() + " enter type:12 enter" +
                      repeat("2 enter", 9));
    const FrequencyTable table = enterFrequencies(m.machine, test::catalanLesson);
    EXPECT_EQ(m.machine.beepCount(), 1);
    EXPECT_EQ(table, (FrequencyTable{{12, 2, 2, 2, 2, 2, 2, 2, 2, 2}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstFieldRefuses, testing::Values("15", "-1", "99"));

// Rows whose total is below 1: the statistics are made for totals of at least 1.
struct ShortRow {
    const char* name;
    std::string keys; // the ten fields
};

class RowBelowOne : public testing::TestWithParam<ShortRow> {};

TEST_P(RowBelowOne, EmptiesEveryCellAndStartsAgain) {
    ScriptedMachine m(GetParam().keys);
    EXPECT_THROW(enterFrequencies(m.machine, test::catalanLesson), ScriptEnded);
    EXPECT_EQ(m.machine.beepCount(), 1);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(textAt(m.machine, 18, 6 * i + 7, 4), "    ") << i;
        EXPECT_EQ(cellAt(m.machine, 18, 6 * i + 7).background, 0) << i;
    }
    EXPECT_EQ(m.machine.cursorRow(), 18);
    EXPECT_EQ(m.machine.cursorColumn(), fieldColumn(1));
}

TEST_P(RowBelowOne, TheNewRowIsStored) {
    ScriptedMachine m(GetParam().keys + " 5 enter" + repeat("enter", 9));
    const FrequencyTable table = enterFrequencies(m.machine, test::catalanLesson);
    EXPECT_EQ(m.machine.beepCount(), 1);
    EXPECT_EQ(table, (FrequencyTable{{5, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowBelowOne,
    testing::Values(ShortRow{"TenZeros", repeat("enter", 10)},
                    ShortRow{"AHalfAlone", "type:.5 enter" + repeat("enter", 9)},
                    ShortRow{"NineTenthsLast", repeat("enter", 9) + " type:.9 enter"},
                    ShortRow{"ThreeTenthsThrice", repeat("type:.3 enter", 3) + repeat("enter", 7)}),
    [](const testing::TestParamInfo<ShortRow>& info) { return info.param.name; });

// Rows that just reach a total of 1 are taken as they are.
class RowOfOne : public testing::TestWithParam<ShortRow> {};

TEST_P(RowOfOne, IsReturnedWithoutATone) {
    ScriptedMachine m(GetParam().keys);
    const FrequencyTable table = enterFrequencies(m.machine, test::catalanLesson);
    EXPECT_EQ(m.machine.beepCount(), 0);
    float total = 0;
    for (int i = 1; i <= 10; ++i) {
        total += table[i];
    }
    EXPECT_GE(total, 1.0F);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowOfOne,
    testing::Values(ShortRow{"TwoHalves", repeat("type:.5 enter", 2) + repeat("enter", 8)},
                    ShortRow{"TenTenths", repeat("type:.1 enter", 10)},
                    ShortRow{"AOneLast", repeat("enter", 9) + " 1 enter"}),
    [](const testing::TestParamInfo<ShortRow>& info) { return info.param.name; });

TEST(FrequencyEntry, ARefusalInFieldSixKeepsTheFirstFive) {
    const std::string firstFive = "1 enter 2 enter 3 enter 4 enter 5 enter type:20 enter";
    {
        ScriptedMachine m(firstFive);
        EXPECT_THROW(enterFrequencies(m.machine, test::catalanLesson), ScriptEnded);
        EXPECT_EQ(m.machine.beepCount(), 1);
        const std::array<const char*, 5> shown{" 1", " 2", " 3", " 4", " 5"};
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(textAt(m.machine, 18, fieldColumn(i), 2),
                      shown[static_cast<std::size_t>(i - 1)]);
        }
        EXPECT_EQ(textAt(m.machine, 18, fieldColumn(6), 2), "  ");
        EXPECT_EQ(m.machine.cursorColumn(), fieldColumn(6));
    }
    ScriptedMachine m(firstFive + " 6 enter 7 enter 8 enter 9 enter type:10 enter");
    EXPECT_EQ(enterFrequencies(m.machine, test::catalanLesson),
              (FrequencyTable{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}));
    EXPECT_EQ(textAt(m.machine, 18, fieldColumn(10), 2), "10");
}

TEST(FrequencyEntry, ReturnsWithTheBackgroundBlue) {
    ScriptedMachine m("1" + repeat("enter", 10));
    enterFrequencies(m.machine, test::catalanLesson);
    m.machine.locate(24, 1);
    m.machine.writeText("z");
    EXPECT_EQ(cellAt(m.machine, 24, 1), (TextCell{'z', 7, 1}));
}

} // namespace
} // namespace zq
