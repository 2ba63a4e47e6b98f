#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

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
    EXPECT_THROW(machine.locate(26, 1), std::out_of_range);
    EXPECT_THROW(machine.locate(1, 81), std::out_of_range);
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
    EXPECT_THROW(machine.locate(1, 41), std::out_of_range);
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
