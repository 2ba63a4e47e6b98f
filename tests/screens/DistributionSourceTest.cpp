#include "screens/DistributionSource.h"
#include "model/PreparedExamples.h"
#include "model/RandomDistributions.h"
#include "platform/Cp437.h"
#include "support/Lessons.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

namespace zq {
namespace {

using test::ScriptedMachine;
using test::textAt;

std::string cp437(std::string_view utf8) {
    return utf8ToCp437(utf8).value();
}

const TextCell& cellAt(const Machine& machine, int row, int column) {
    return machine.display().text.cell(row, column);
}

struct MenuText {
    int row;
    int column;
    const char* text; // UTF-8
};

TEST(SourceMenu, ShowsTheFourWaysAndAsksForOne) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    EXPECT_THROW(chooseDistributionSource(machine, test::catalanLesson), ScriptEnded);

    EXPECT_EQ(textAt(machine, 2, 2, 17), "ZELTORAQUIMBAVEST");
    for (const MenuText& line : {
             MenuText{7, 10,
                      "La distribució de freqüències amb què es vol treballar pot ser triada"},
             MenuText{8, 10, "de diferents maneres:"},
             MenuText{11, 20, "1. Amb valors entrats PER L'USUARI."},
             MenuText{13, 20, "2. Creada TOTALMENT A L'ATZAR."},
             MenuText{15, 20, "3. Escollida  PER  L'USUARI  D'ENTRE LES"},
             MenuText{16, 20, "   DISTRIBUCIONS PREPARADES PEL PROGRAMA."},
             MenuText{18, 20, "4. Escollida   A   L'ATZAR  PEL   PROGRAMA"},
             MenuText{19, 20, "   D'ENTRE LES DISTRIBUCIONS JA PREPARADES."},
             MenuText{22, 10, "Opció que es tria (1,2,3,4)? "},
         }) {
        const std::string text = cp437(line.text);
        EXPECT_EQ(textAt(machine, line.row, line.column, static_cast<int>(text.size())), text)
            << "row " << line.row;
        // Nothing else on the row.
        EXPECT_EQ(textAt(machine, line.row, 1, line.column - 1),
                  std::string(static_cast<std::size_t>(line.column - 1), ' '));
    }
    // The first part of row 7 is yellow, the rest grey, all on blue.
    for (int c = 10; c <= 78; ++c) {
        EXPECT_EQ(cellAt(machine, 7, c).foreground, c < 40 ? 14 : 7) << c;
        EXPECT_EQ(cellAt(machine, 7, c).background, 1) << c;
    }
    EXPECT_EQ(cellAt(machine, 22, 10).foreground, 7);
    EXPECT_EQ(machine.cursorRow(), 22);
    EXPECT_EQ(machine.cursorColumn(), 39);
    EXPECT_TRUE(machine.display().cursor.visible);
}

TEST(SourceMenu, OtherKeysLeaveTheScreenUnchanged) {
    ScriptedMachine before("");
    EXPECT_THROW(chooseDistributionSource(before.machine, test::catalanLesson), ScriptEnded);

    ScriptedMachine m("a 5 0 enter space backspace esc left home f1 idle:5 type:+-");
    EXPECT_THROW(chooseDistributionSource(m.machine, test::catalanLesson), ScriptEnded);
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            ASSERT_EQ(cellAt(m.machine, r, c), cellAt(before.machine, r, c)) << r << "," << c;
        }
    }
    EXPECT_EQ(m.machine.beepCount(), 0);
    EXPECT_EQ(m.machine.cursorRow(), 22);
    EXPECT_EQ(m.machine.cursorColumn(), 39);
}

// A second machine with the same seed draws what the menu's machine drew.
RandomUnit sameSeed(ScriptedMachine& twin) {
    return [&twin] { return twin.machine.randomUnit(); };
}

TEST(SourceMenu, TypedFrequencies) {
    ScriptedMachine m("x 1 1 enter 2 enter 3 enter 4 enter 5 enter 6 enter 7 enter 8 enter 9 "
                      "enter type:10 enter");
    const ChosenDistribution chosen = chooseDistributionSource(m.machine, test::catalanLesson);
    EXPECT_EQ(chosen.source, "typed");
    EXPECT_FALSE(chosen.example.has_value());
    EXPECT_EQ(chosen.table, (FrequencyTable{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}));
    EXPECT_TRUE(m.frontEnd.scriptFinished());
}

TEST(SourceMenu, WhollyRandomTable) {
    ScriptedMachine m("2");
    ScriptedMachine twin("");
    const ChosenDistribution chosen = chooseDistributionSource(m.machine, test::catalanLesson);
    EXPECT_EQ(chosen.source, "random");
    EXPECT_FALSE(chosen.example.has_value());
    EXPECT_EQ(chosen.table, fillRandomTable(sameSeed(twin)));
    float total = 0;
    for (const float f : chosen.table.frequency) {
        EXPECT_GE(f, 0.0F);
        EXPECT_LE(f, 14.0F);
        EXPECT_EQ(f, std::floor(f));
        total += f;
    }
    EXPECT_GT(total, 0.0F);
}

TEST(SourceMenu, ExampleFromTheList) {
    ScriptedMachine m("3 type:14 enter");
    const ChosenDistribution chosen = chooseDistributionSource(m.machine, test::catalanLesson);
    EXPECT_EQ(chosen.source, "example");
    EXPECT_EQ(chosen.example, 14);
    EXPECT_EQ(chosen.table, (FrequencyTable{{3, 3, 3, 10, 10, 10, 6, 6, 6, 6}}));
}

TEST(SourceMenu, RandomExample) {
    for (const std::uint64_t seed : {1U, 2U, 3U, 4U, 5U}) {
        ScriptedMachine m("4", seed);
        ScriptedMachine twin("", seed);
        const ChosenDistribution chosen = chooseDistributionSource(m.machine, test::catalanLesson);
        const int expected = pickRandomExample(sameSeed(twin));
        EXPECT_EQ(chosen.source, "random-example");
        EXPECT_EQ(chosen.example, expected);
        EXPECT_EQ(chosen.table, loadExample(expected));
    }
}

TEST(SourceMenu, ReturnsWithAClearedScreenAndTheCursorVisible) {
    for (const char* script : {"1 1 enter enter enter enter enter enter enter enter enter enter",
                               "2", "3 type:5 enter", "4"}) {
        ScriptedMachine m(script);
        chooseDistributionSource(m.machine, test::catalanLesson);
        for (int r = 1; r <= 25; ++r) {
            for (int c = 1; c <= 80; ++c) {
                ASSERT_EQ(cellAt(m.machine, r, c), (TextCell{' ', 7, 1}))
                    << script << " " << r << "," << c;
            }
        }
        EXPECT_TRUE(m.machine.display().cursor.visible) << script;
        EXPECT_EQ(m.machine.display().border, 1) << script;
    }
}

} // namespace
} // namespace zq
