#include "screens/TextTools.h"
#include "platform/NumberFormat.h"
#include "support/Lessons.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zq {
namespace {

using test::ScriptedMachine;
using test::textAt;

constexpr std::uint8_t topLeft = 218, topRight = 191, bottomRight = 217, bottomLeft = 192,
                       horizontal = 196, vertical = 179;

const TextCell& cellAt(const Machine& machine, int row, int column) {
    return machine.display().text.cell(row, column);
}

// Fills a block with a marker so that an untouched cell can be told apart.
void fillMarker(Machine& machine, int top, int left, int bottom, int right) {
    for (int r = top; r <= bottom; ++r) {
        machine.locate(r, left);
        machine.writeText(std::string(static_cast<std::size_t>(right - left + 1), '.'));
    }
}

TEST(WriteAt, WritesFromTheCellInTheCurrentColoursLeavingTheCursorAfterIt) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    fillMarker(machine, 5, 1, 7, 20);
    machine.setTextColours(14, 1);
    writeAt(machine, 6, 4, "Opci\xa2");
    EXPECT_EQ(textAt(machine, 6, 1, 10), "...Opci\xa2..");
    EXPECT_EQ(textAt(machine, 5, 1, 10), "..........");
    EXPECT_EQ(textAt(machine, 7, 1, 10), "..........");
    EXPECT_EQ(cellAt(machine, 6, 4), (TextCell{'O', 14, 1}));
    EXPECT_EQ(cellAt(machine, 6, 8), (TextCell{0xa2, 14, 1}));
    EXPECT_EQ(machine.cursorRow(), 6);
    EXPECT_EQ(machine.cursorColumn(), 9);
}

TEST(DrawTextFrame, HeadingFrameCellByCell) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    fillMarker(machine, 1, 1, 4, 21);
    machine.setTextColours(14, 0);
    drawTextFrame(machine, 1, 1, 19, 3);

    const std::vector<std::string> expected = {
        "\xda\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xbf..",
        "\xb3.................\xb3..",
        "\xc0\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xd9..",
        ".....................",
    };
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(textAt(machine, r, 1, 21), expected[static_cast<std::size_t>(r - 1)])
            << "row " << r;
    }
    EXPECT_EQ(cellAt(machine, 1, 1), (TextCell{topLeft, 14, 0}));
    EXPECT_EQ(cellAt(machine, 3, 10), (TextCell{horizontal, 14, 0}));
    EXPECT_EQ(cellAt(machine, 2, 19), (TextCell{vertical, 14, 0}));
    EXPECT_EQ(cellAt(machine, 3, 19), (TextCell{bottomRight, 14, 0}));
}

TEST(DrawTextFrame, OneColumnApartIsCornersAndVerticalEdges) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    fillMarker(machine, 4, 9, 10, 12);
    drawTextFrame(machine, 10, 5, 11, 9);

    for (int r = 4; r <= 10; ++r) {
        for (int c = 9; c <= 12; ++c) {
            std::uint8_t want = '.';
            if (r == 5 && c == 10) {
                want = topLeft;
            } else if (r == 5 && c == 11) {
                want = topRight;
            } else if (r == 9 && c == 11) {
                want = bottomRight;
            } else if (r == 9 && c == 10) {
                want = bottomLeft;
            } else if (r > 5 && r < 9 && (c == 10 || c == 11)) {
                want = vertical;
            }
            EXPECT_EQ(cellAt(machine, r, c).code, want) << "row " << r << " column " << c;
        }
    }
}

TEST(DrawScreenHeading, BlueScreenWithYellowBoxAndGreyTitle) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    machine.setTextColours(15, 4, 4);
    machine.locate(10, 10);
    machine.writeText("old");
    drawScreenHeading(machine, test::catalanLesson, false);

    EXPECT_EQ(machine.display().border, 1);
    EXPECT_EQ(textAt(machine, 2, 2, 17), "ZELTORAQUIMBAVEST");
    for (int c = 2; c <= 18; ++c) {
        EXPECT_EQ(cellAt(machine, 2, c).foreground, 7) << c;
        EXPECT_EQ(cellAt(machine, 2, c).background, 0) << c;
    }
    for (const auto& [r, c] : std::vector<std::pair<int, int>>{
             {1, 1}, {1, 10}, {1, 19}, {2, 1}, {2, 19}, {3, 1}, {3, 10}, {3, 19}}) {
        EXPECT_EQ(cellAt(machine, r, c).foreground, 14) << r << "," << c;
        EXPECT_EQ(cellAt(machine, r, c).background, 0) << r << "," << c;
    }
    EXPECT_EQ(cellAt(machine, 1, 1).code, topLeft);
    EXPECT_EQ(cellAt(machine, 3, 19).code, bottomRight);
    // Everything outside the box is the blue body, and the old text is gone.
    for (const auto& [r, c] :
         std::vector<std::pair<int, int>>{{1, 20}, {2, 20}, {4, 1}, {10, 10}, {25, 80}}) {
        EXPECT_EQ(cellAt(machine, r, c), (TextCell{' ', 7, 1})) << r << "," << c;
    }
    // The body is then written in light grey on blue.
    machine.locate(5, 5);
    machine.writeText("a");
    EXPECT_EQ(cellAt(machine, 5, 5), (TextCell{'a', 7, 1}));
}

TEST(DrawScreenHeading, HidesTheCursorOnlyWhenAsked) {
    for (const bool hide : {false, true}) {
        ScriptedMachine m("");
        m.machine.locate(std::nullopt, std::nullopt, true);
        drawScreenHeading(m.machine, test::catalanLesson, hide);
        EXPECT_EQ(m.machine.display().cursor.visible, !hide) << hide;
    }
}

struct EntryCase {
    const char* keys;
    int maxLength;
    std::string result;
    std::string shown; // the three cells from the starting cell
};

class ReadEntryField : public testing::TestWithParam<EntryCase> {};

TEST_P(ReadEntryField, ReturnsAndShowsTheTextTyped) {
    const EntryCase& entry = GetParam();
    ScriptedMachine m(entry.keys);
    Machine& machine = m.machine;
    machine.setTextColours(7, 0);
    const std::string text = readEntryField(machine, 18, 14, entry.maxLength, 18, 20);
    EXPECT_EQ(text, entry.result);
    EXPECT_EQ(textAt(machine, 18, 14, 3), entry.shown);
    EXPECT_EQ(machine.cursorRow(), 18);
    EXPECT_EQ(machine.cursorColumn(), 20);
    EXPECT_TRUE(machine.display().cursor.visible);
    EXPECT_TRUE(m.frontEnd.scriptFinished());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadEntryField,
    testing::Values(EntryCase{"enter", 2, "", "   "}, EntryCase{"1 2 3 enter", 2, "12", "12 "},
                    EntryCase{"1 2 3 backspace enter", 2, "1", "1  "},
                    EntryCase{"7 backspace 9 enter", 2, "9", "9  "},
                    EntryCase{"A enter", 2, "A", "A  "},
                    EntryCase{"backspace 4 backspace backspace enter", 2, "", "   "},
                    EntryCase{"left 5 home del right enter", 2, "5", "5  "},
                    EntryCase{"idle:3 - 8 idle:2 x enter", 3, "-8x", "-8x"}));

TEST(ReadEntryField, LettersReadAsZero) {
    ScriptedMachine m("A enter");
    EXPECT_EQ(textNumber(readEntryField(m.machine, 5, 5, 2, 5, 9)), 0.0F);
}

TEST(ReadEntryField, EchoAndErasingUseTheCallersColours) {
    ScriptedMachine m("1 2 backspace");
    Machine& machine = m.machine;
    machine.setTextColours(7, 1);
    machine.clearScreen();
    machine.setTextColours(14, 0);
    EXPECT_THROW(readEntryField(machine, 18, 14, 2, 18, 20), ScriptEnded);
    EXPECT_EQ(cellAt(machine, 18, 14), (TextCell{'1', 14, 0}));
    EXPECT_EQ(cellAt(machine, 18, 15), (TextCell{' ', 14, 0}));
    EXPECT_EQ(machine.cursorColumn(), 15);
}

TEST(ReadEntryField, BackspaceOnAnEmptyEntryChangesNothing) {
    ScriptedMachine m("backspace backspace");
    Machine& machine = m.machine;
    machine.locate(18, 13);
    machine.writeText("#");
    EXPECT_THROW(readEntryField(machine, 18, 14, 2, 18, 20), ScriptEnded);
    EXPECT_EQ(textAt(machine, 18, 13, 3), "#  ");
    EXPECT_EQ(machine.cursorRow(), 18);
    EXPECT_EQ(machine.cursorColumn(), 14);
}

} // namespace
} // namespace zq
