#include "platform/InternalError.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zq {
namespace {

using test::ScriptedMachine;
using test::textAt;

struct TestHandlerRan {
    int key;
};

TEST(MachineText, WritesAtTheCursorInTheCurrentColoursAndAdvances) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.setTextColours(14, 1, 1);
    machine.clearScreen();
    machine.locate(5, 10);
    machine.writeText("Hola");
    EXPECT_EQ(textAt(machine, 5, 10, 4), "Hola");
    EXPECT_EQ(machine.display().text.cell(5, 10), (TextCell{'H', 14, 1}));
    EXPECT_EQ(machine.display().text.cell(5, 14), (TextCell{' ', 14, 1}));
    EXPECT_EQ(machine.cursorColumn(), 14);
    EXPECT_EQ(machine.display().border, 1);
    machine.writeText("!", true);
    EXPECT_EQ(machine.cursorRow(), 6);
    EXPECT_EQ(machine.cursorColumn(), 1);
}

TEST(MachineText, LocateKeepsOmittedArguments) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.locate(3, 7, true);
    machine.locate(std::nullopt, 20);
    EXPECT_EQ(machine.cursorRow(), 3);
    EXPECT_EQ(machine.cursorColumn(), 20);
    EXPECT_TRUE(machine.display().cursor.visible);
    machine.locate(std::nullopt, std::nullopt, false);
    EXPECT_EQ(machine.cursorRow(), 3);
    EXPECT_FALSE(machine.display().cursor.visible);
    EXPECT_THROW(machine.locate(26, 1), InternalError);
    EXPECT_THROW(machine.locate(1, 81), InternalError);
}

TEST(MachineText, ColoursOmittedKeepTheirValues) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.setTextColours(7, 1, 1);
    machine.setTextColours(std::nullopt, 0);
    machine.clearScreen();
    EXPECT_EQ(machine.display().text.cell(25, 80), (TextCell{' ', 7, 0}));
    EXPECT_EQ(machine.display().border, 1);
}

TEST(MachineText, ARowWrittenToItsLastColumnDoesNotScroll) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.locate(1, 1);
    machine.writeText("top");
    machine.locate(25, 30);
    machine.writeText(" PREMEU L'ESPAIADOR ");
    machine.locate(25, 71);
    machine.writeText("0123456789");
    EXPECT_EQ(textAt(machine, 1, 1, 3), "top");
    EXPECT_EQ(textAt(machine, 25, 30, 20), " PREMEU L'ESPAIADOR ");
    EXPECT_EQ(textAt(machine, 25, 71, 10), "0123456789");
}

TEST(MachineText, ALineEndOnTheLastRowScrolls) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.locate(2, 1);
    machine.writeText("second");
    machine.locate(25, 1);
    machine.writeText("last", true);
    EXPECT_EQ(textAt(machine, 1, 1, 6), "second");
    EXPECT_EQ(textAt(machine, 24, 1, 4), "last");
}

TEST(MachineText, AFullRowEndedByALineEndGoesOnAtTheNextRow) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.locate(3, 1);
    machine.writeText(std::string(80, '-'), true);
    machine.writeText("next");
    EXPECT_EQ(textAt(machine, 3, 80, 1), "-");
    EXPECT_EQ(textAt(machine, 4, 1, 4), "next");
}

// A text or cursor that does not fit the screen is a fault of the program:
// an InternalError naming what and where, and the screen left as it was.
struct OffScreenCase {
    const char* name;
    std::function<void(Machine&)> setUp;
    std::function<void(Machine&)> fault;
    const char* message;
    friend void PrintTo(const OffScreenCase& c, std::ostream* os) { *os << c.name; }
};

class MachineOffScreen : public testing::TestWithParam<OffScreenCase> {};

TEST_P(MachineOffScreen, IsAnInternalErrorNamingWhatAndWhere) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.locate(2, 1);
    machine.writeText("kept");
    GetParam().setUp(machine);
    const TextScreen before = machine.display().text;
    try {
        GetParam().fault(machine);
        FAIL() << "no internal error";
    } catch (const InternalError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    if (machine.display().mode == DisplayMode::Text) {
        for (int row = 1; row <= TextScreen::rows; ++row) {
            for (int column = 1; column <= TextScreen::columns; ++column) {
                ASSERT_EQ(machine.display().text.cell(row, column), before.cell(row, column))
                    << "row " << row << ", column " << column;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MachineOffScreen,
    testing::Values(
        OffScreenCase{"TooLong", [](Machine& m) { m.locate(5, 78); },
                      [](Machine& m) { m.writeText("MITJANA"); },
                      "the text \"MITJANA\" written at row 5, column 78 runs past column 80 of "
                      "the 80x25 text screen"},
        OffScreenCase{"AfterAFullRow",
                      [](Machine& m) {
                          m.locate(25, 71);
                          m.writeText("0123456789");
                      },
                      [](Machine& m) { m.writeText("\x82s"); },
                      "the text \"\u00e9s\" written at row 25, column 81 runs past column 80 of "
                      "the 80x25 text screen"},
        OffScreenCase{"Blanks", [](Machine& m) { m.locate(7, 60); },
                      [](Machine& m) { m.writeBlanks(22); },
                      "22 blanks written at row 7, column 60 runs past column 80 of the 80x25 "
                      "text screen"},
        OffScreenCase{"RowBelow", [](Machine&) {}, [](Machine& m) { m.locate(26, 1); },
                      "cursor placed at row 26, column 1, outside the 80x25 text screen"},
        OffScreenCase{"ColumnZero", [](Machine&) {}, [](Machine& m) { m.locate(std::nullopt, 0); },
                      "cursor placed at row 2, column 0, outside the 80x25 text screen"},
        OffScreenCase{"Mode1Column", [](Machine& m) { m.setMode(1); },
                      [](Machine& m) { m.locate(3, 41); },
                      "cursor placed at row 3, column 41, outside the 40x25 grid of graphics "
                      "mode 1"},
        OffScreenCase{"Mode1TooLong",
                      [](Machine& m) {
                          m.setMode(1);
                          m.locate(24, 35);
                      },
                      [](Machine& m) { m.writeText("MEDIANA"); },
                      "the text \"MEDIANA\" written at row 24, column 35 runs past column 40 of "
                      "the 40x25 grid of graphics mode 1"}),
    [](const testing::TestParamInfo<OffScreenCase>& info) { return info.param.name; });

TEST(TextScreen, ACellOutsideTheScreenIsAnInternalError) {
    TextScreen screen;
    EXPECT_THROW(screen.setCell(1, 81, TextCell{}), InternalError);
    EXPECT_THROW((void)screen.cell(0, 1), InternalError);
}

struct ReadLineCase {
    const char* script;
    const char* result;
    const char* shown; // the 6 cells from the start column after Enter
};

class MachineReadLine : public testing::TestWithParam<ReadLineCase> {};

TEST_P(MachineReadLine, EchoesEditsAndReturnsAtEnter) {
    ScriptedMachine m(GetParam().script);
    Machine& machine = m.machine;
    machine.locate(24, 52);
    EXPECT_EQ(machine.readLine(), GetParam().result);
    EXPECT_EQ(textAt(machine, 24, 52, 6), GetParam().shown);
    EXPECT_EQ(machine.cursorRow(), 24) << "the cursor stays on its row";
}

INSTANTIATE_TEST_SUITE_P(
    Table, MachineReadLine,
    testing::Values(ReadLineCase{"enter", "", "      "},
                    ReadLineCase{"type:14 enter", "14", "14    "},
                    ReadLineCase{"1 idle:5 4 enter", "14", "14    "},
                    ReadLineCase{"7 backspace 9 enter", "9", "9     "},
                    ReadLineCase{"backspace backspace 3 enter", "3", "3     "},
                    ReadLineCase{"type:7abc enter", "7abc", "7abc  "},
                    ReadLineCase{"1 left home del 2 enter", "12", "12    "},
                    ReadLineCase{"type:ab backspace backspace backspace c enter", "c", "c     "}));

TEST(MachineReadLine, NeverWritesPastTheEndOfTheRow) {
    ScriptedMachine m("type:abcdefghijklmnopqrstuvwxyz0123456789 enter");
    Machine& machine = m.machine;
    machine.locate(24, 52);
    const std::string line = machine.readLine();
    EXPECT_EQ(line, "abcdefghijklmnopqrstuvwxyz01");
    EXPECT_EQ(textAt(machine, 24, 52, 28), line);
    EXPECT_EQ(textAt(machine, 25, 1, 10), "          ");
}

TEST(MachineKeys, FunctionKeysRunTheirHandlerInPlaceOfThePoll) {
    ScriptedMachine m("f9 a f10");
    Machine& machine = m.machine;
    machine.onFunctionKey(9, [] { throw TestHandlerRan{9}; });
    machine.onFunctionKey(10, [] { throw TestHandlerRan{10}; });
    machine.enableFunctionKey(9);
    machine.enableFunctionKey(10);
    try {
        machine.readKey();
        FAIL();
    } catch (const TestHandlerRan& ran) {
        EXPECT_EQ(ran.key, 9);
    }
    EXPECT_EQ(machine.readKey(), "a");
    try {
        machine.readKey();
        FAIL();
    } catch (const TestHandlerRan& ran) {
        EXPECT_EQ(ran.key, 10);
    }
}

TEST(MachineKeys, UnarmedFunctionKeysAreNeverDeliveredAsKeys) {
    ScriptedMachine m("f9 f10 b");
    Machine& machine = m.machine;
    machine.onFunctionKey(9, [] { throw TestHandlerRan{9}; });
    EXPECT_EQ(machine.readKey(), "");
    EXPECT_EQ(machine.readKey(), "");
    EXPECT_EQ(machine.readKey(), "b");
}

TEST(MachineGraphicsText, Mode1WritesOnA40By25GridInColour3OnBlack) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.setMode(1);
    machine.graphics().drawLine(Point{0, 0}, Point{319, 23}, 2, LineKind::FilledBox);
    machine.locate(3, 40);
    machine.writeText("I");
    // The cell of row 3, column 40 covers x 312..319, y 16..23.
    int lit = 0;
    for (int y = 16; y < 24; ++y) {
        for (int x = 312; x < 320; ++x) {
            const int c = test::pixelAt(machine, x, y);
            EXPECT_TRUE(c == 0 || c == 3);
            lit += c == 3;
        }
    }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(test::pixelAt(machine, 311, 16), 2) << "the cell to the left is untouched";
    machine.locate(1, 1);
    machine.writeBlanks(39);
    for (int x = 0; x < 312; ++x) {
        ASSERT_EQ(test::pixelAt(machine, x, 3), 0) << "a blank paints its whole cell black";
    }
    EXPECT_EQ(test::pixelAt(machine, 313, 3), 2);
    EXPECT_THROW(machine.locate(1, 41), InternalError);
}

TEST(MachineRandom, ASeedGivesARepeatableSequenceInZeroToOne) {
    ScriptedMachine a("", 42);
    ScriptedMachine b("", 42);
    for (int i = 0; i < 1000; ++i) {
        const float u = a.machine.randomUnit();
        EXPECT_EQ(u, b.machine.randomUnit());
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
    }
}

TEST(MachineTone, BeepsAreCounted) {
    ScriptedMachine m("");
    m.machine.beep();
    m.machine.beep();
    EXPECT_EQ(m.machine.beepCount(), 2);
}

} // namespace
} // namespace zq
