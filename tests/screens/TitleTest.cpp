#include "platform/Cp437.h"
#include "screens/TitleAndInstructions.h"
#include "support/Lessons.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <string_view>

namespace zq {
namespace {

using test::ScriptedMachine;
using test::textAt;
using test::textRow;

std::string cp437(std::string_view utf8) {
    return utf8ToCp437(utf8).value();
}

const TextCell& cellAt(const Machine& machine, int row, int column) {
    return machine.display().text.cell(row, column);
}

struct PageLine {
    int page;
    int row;
    const char* text; // UTF-8
};

constexpr std::array<PageLine, 27> pageLines{{
    {1, 7, "L'objectiu del programa és  incrementar la  intuició en la"},
    {1, 9, "determinació gràfica  de la  MITJANA  i la  MEDIANA  d'una"},
    {1, 11, "distribució de freqÜències."},
    {1, 14, "La distribució  de frequències  amb  què  s'opera  pot ser"},
    {1, 16, "proposada pel  propi  usuari,  escollida  per  aquest d'un"},
    {1, 18, "conjunt d'exemples  preparats de què  disposa el programa,"},
    {1, 20, "o bé creada totalment a l'atzar."},
    {2, 7, "La  determinació  de  la   MITJANA  i  de  la  MEDIANA  es"},
    {2, 9, "realitza  separadament  tot i que és possible  visualitzar"},
    {2, 11, "la  posició   d'un   dels   paràmetres  mentre   s'intenta"},
    {2, 13, "determinar la de l'altre."},
    {2, 16, "En un primer intent  caldrà  polsar l'espaiador per aturar"},
    {2, 18, "la fletxa  mòbil que  apareix a la pantalla, quan hom cre-"},
    {2, 20, "gui  que està situada en la posició  corresponent al valor"},
    {2, 22, "del paràmetre que s'intenta localitzar."},
    {3, 7, "Una  il.lustració   gràfica   indicarà  si   l'aproximació"},
    {3, 9, "realitzada  és  o  no  correcta i,  si no ho fos,  ajudarà"},
    {3, 11, "l'usuari a decidir cap a quin costat  - dreta o esquerra -"},
    {3, 13, "ha  de  moure la  fletxa per tal  d'aconseguir  una millor"},
    {3, 15, "aproximació."},
    {3, 18, "Llavors amb les tecles de moviment de cursor podrem situar"},
    {3, 20, "la fletxa mòbil  en una altra posició  i intentar una nova"},
    {3, 22, "aproximació tot polsant la tecla  HOME. "},
    {4, 7, "Dues tecles predefinides permeten tallar el treball que"},
    {4, 9, "hom estigui realitzant"},
    {4, 13, "F9  permet passar a un altre exemple."},
    {4, 16, "F10 acaba l'execució del programa."},
}};

const std::string titleText = "    Z E L T O R A Q U I M B A V E S T  ";

bool titleShown(const Machine& machine) {
    return textAt(machine, 10, 20, 39) == titleText;
}

// Checks every row of the page body: its lines at column 15, blank elsewhere,
// grey on blue, and the prompt on row 25.
void expectPage(const Machine& machine, int page) {
    std::array<std::string, 26> rows;
    rows.fill(std::string(80, ' '));
    for (const PageLine& line : pageLines) {
        if (line.page == page) {
            rows[static_cast<std::size_t>(line.row)].replace(14, std::string::npos,
                                                             cp437(line.text));
            rows[static_cast<std::size_t>(line.row)].resize(80, ' ');
        }
    }
    for (int r = 4; r <= 24; ++r) {
        EXPECT_EQ(textRow(machine, r), rows[static_cast<std::size_t>(r)])
            << "page " << page << " row " << r;
        for (int c = 1; c <= 80; ++c) {
            ASSERT_EQ(cellAt(machine, r, c).foreground, 7) << page << ":" << r << "," << c;
            ASSERT_EQ(cellAt(machine, r, c).background, 1) << page << ":" << r << "," << c;
        }
    }
    EXPECT_EQ(textAt(machine, 2, 2, 17), "ZELTORAQUIMBAVEST");
    // Row 1 still holds the box's top edge: the prompt did not scroll the page.
    EXPECT_EQ(cellAt(machine, 1, 1).code, 218);
    EXPECT_EQ(cellAt(machine, 1, 19).code, 191);
    EXPECT_EQ(textAt(machine, 25, 1, 80),
              std::string(29, ' ') + " PREMEU L'ESPAIADOR " + std::string(31, ' '));
    for (int c = 30; c <= 49; ++c) {
        EXPECT_EQ(cellAt(machine, 25, c).background, 0) << c;
        EXPECT_EQ(cellAt(machine, 25, c).foreground, 7) << c;
    }
    EXPECT_EQ(cellAt(machine, 25, 29).background, 1);
    EXPECT_EQ(cellAt(machine, 25, 50).background, 1);
    EXPECT_EQ(machine.display().border, 1);
    EXPECT_FALSE(machine.display().cursor.visible);
}

TEST(TitleScreen, PanelsAndColours) {
    ScriptedMachine m("");
    Machine& machine = m.machine;
    EXPECT_THROW(showTitleAndInstructions(machine, test::catalanLesson), ScriptEnded);

    // The background of every cell, painted in the order of the screen.
    std::array<std::array<int, 81>, 26> background{};
    for (auto& row : background) {
        row.fill(7);
    }
    const auto paint = [&background](int top, int left, int bottom, int right, int colour) {
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                background[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = colour;
            }
        }
    };
    paint(10, 28, 24, 77, 1); // credits panel
    paint(8, 13, 12, 67, 0);  // title band
    paint(17, 4, 23, 23, 5);  // key box
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            ASSERT_EQ(cellAt(machine, r, c).background,
                      background[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                << r << "," << c;
        }
    }
    EXPECT_EQ(machine.display().border, 0);
    EXPECT_FALSE(machine.display().cursor.visible);

    // Text runs: row, first column, length, foreground.
    struct Run {
        int row, column, length, foreground;
    };
    for (const Run& run :
         {Run{2, 1, 22, 1}, Run{2, 23, 25, 4}, Run{2, 48, 32, 0}, Run{15, 35, 32, 7},
          Run{16, 35, 40, 7}, Run{19, 40, 21, 13}, Run{21, 40, 22, 13}, Run{23, 40, 26, 13},
          Run{10, 20, 39, 13}, Run{19, 6, 16, 15}, Run{20, 6, 16, 15}, Run{21, 6, 10, 15}}) {
        for (int c = run.column; c < run.column + run.length; ++c) {
            EXPECT_EQ(cellAt(machine, run.row, c).foreground, run.foreground)
                << run.row << "," << c;
        }
    }
    // The credits fill their room exactly: the panel's blue-on-blue follows them.
    for (const auto& [r, c] :
         std::array<std::pair<int, int>, 5>{{{15, 67}, {16, 75}, {19, 61}, {21, 62}, {23, 66}}}) {
        EXPECT_EQ(cellAt(machine, r, c).foreground, 1) << r << "," << c;
    }
    // Segments of the sponsor line: one leading blank, then two before the others.
    const std::string sponsor = textRow(machine, 2);
    EXPECT_EQ(sponsor[0], ' ');
    EXPECT_NE(sponsor[1], ' ');
    EXPECT_EQ(sponsor.substr(22, 2), "  ");
    EXPECT_NE(sponsor[24], ' ');
    EXPECT_EQ(sponsor.substr(47, 2), "  ");
    EXPECT_NE(sponsor[49], ' ');
    EXPECT_NE(textAt(machine, 15, 35, 1), " ");
    EXPECT_NE(textAt(machine, 16, 35, 1), " ");

    EXPECT_TRUE(titleShown(machine));
    EXPECT_EQ(textAt(machine, 19, 6, 16), "Per  a continuar");
    EXPECT_EQ(textAt(machine, 20, 6, 16), "premeu qualsevol");
    EXPECT_EQ(textAt(machine, 21, 6, 10), "     tecla");
}

TEST(TitleScreen, AKeyMovesOnAtOnceAndDoesNotTurnPageOne) {
    ScriptedMachine m("idle:41 x");
    EXPECT_THROW(showTitleAndInstructions(m.machine, test::catalanLesson), ScriptEnded);
    EXPECT_EQ(m.frontEnd.pollCount(), 43);
    expectPage(m.machine, 1);
}

TEST(TitleScreen, WithoutAKeyGivesWayAfterTenThousandPolls) {
    {
        ScriptedMachine m("idle:9999");
        EXPECT_THROW(showTitleAndInstructions(m.machine, test::catalanLesson), ScriptEnded);
        EXPECT_EQ(m.frontEnd.pollCount(), 10000);
        EXPECT_TRUE(titleShown(m.machine));
    }
    {
        ScriptedMachine m("idle:10000");
        EXPECT_THROW(showTitleAndInstructions(m.machine, test::catalanLesson), ScriptEnded);
        EXPECT_EQ(m.frontEnd.pollCount(), 10001);
        expectPage(m.machine, 1);
    }
}

TEST(TitleScreen, TheTenThousandPollsLastAboutTenSeconds) {
    ScriptedMachine m("idle:10000");
    const auto start = m.frontEnd.now();
    EXPECT_THROW(showTitleAndInstructions(m.machine, test::catalanLesson), ScriptEnded);
    // About 10 s on the clock, however fast the polls themselves are.
    EXPECT_GE(m.frontEnd.now() - start, std::chrono::milliseconds(9900));
    EXPECT_LE(m.frontEnd.now() - start, std::chrono::milliseconds(10100));
}

TEST(InstructionPages, EachPageIsTurnedByAnyKey) {
    // After the title's key, one key per page already turned.
    const std::array<const char*, 4> scripts{"space", "space 7", "space 7 enter",
                                             "space 7 enter left"};
    for (std::size_t k = 0; k < scripts.size(); ++k) {
        ScriptedMachine m(scripts[k]);
        EXPECT_THROW(showTitleAndInstructions(m.machine, test::catalanLesson), ScriptEnded);
        expectPage(m.machine, static_cast<int>(k) + 1);
    }
}

TEST(InstructionPages, EndWithAClearedBlueScreenAndHiddenCursor) {
    ScriptedMachine m("space 7 enter left esc");
    showTitleAndInstructions(m.machine, test::catalanLesson);
    EXPECT_TRUE(m.frontEnd.scriptFinished());
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            ASSERT_EQ(cellAt(m.machine, r, c), (TextCell{' ', 7, 1})) << r << "," << c;
        }
    }
    EXPECT_FALSE(m.machine.display().cursor.visible);
    EXPECT_EQ(m.machine.display().border, 1);
}

struct CaseAbandonedForTest {};

TEST(InstructionPages, F9OnPageTwoLeavesAtOnce) {
    ScriptedMachine m("x a f9 b c");
    m.machine.onFunctionKey(9, [] { throw CaseAbandonedForTest{}; });
    m.machine.enableFunctionKey(9);
    EXPECT_THROW(showTitleAndInstructions(m.machine, test::catalanLesson), CaseAbandonedForTest);
    EXPECT_EQ(m.frontEnd.pollCount(), 3);
    EXPECT_FALSE(m.frontEnd.scriptFinished());
    expectPage(m.machine, 2);
}

} // namespace
} // namespace zq
