#include "chart/GlyphFont.h"
#include "chart/GraphicText.h"

#include "ChartScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace zq::test {
namespace {

// A busy four-colour picture, so that any pixel a glyph should leave alone but
// changes shows.
void paintPattern(Machine& machine) {
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            machine.graphics().setRawPixel(x, y, (x * 7 + y * 3 + x / 5) % 4);
        }
    }
}

struct ChartMachine : ScriptedMachine {
    ChartMachine() : ScriptedMachine("") { machine.setMode(1); }
    void draw(std::string_view text, float x, float y, int colour) {
        drawGraphicText(machine, programFont(), text, x, y, colour);
    }
};

TEST(GlyphFont, BuildTakesTheHeaderOfA16By8BlockAndLeavesMode2Cleared) {
    ScriptedMachine m("");
    const GlyphFont font = buildGlyphFont(m.machine);
    EXPECT_EQ(font.glyphImage[0] | font.glyphImage[1] << 8, 16);
    EXPECT_EQ(font.glyphImage[2] | font.glyphImage[3] << 8, 8);
    EXPECT_EQ(m.machine.display().mode, DisplayMode::Graphics2);
    int lit = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            lit += pixelAt(m.machine, x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(lit, 0);
}

struct GlyphPicture {
    const char* name;
    char code;
    std::array<const char*, 8> rows;
};

void PrintTo(const GlyphPicture& p, std::ostream* os) {
    *os << p.name;
}

class GlyphPictureTest : public ::testing::TestWithParam<GlyphPicture> {};

TEST_P(GlyphPictureTest, DrawsThePictureInItsCell) {
    const GlyphPicture& picture = GetParam();
    ChartMachine m;
    m.draw(std::string(1, picture.code), 20, 30, 3);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 4; ++column) {
            const bool lit = picture.rows[static_cast<std::size_t>(row)][column] == '#';
            EXPECT_EQ(pixelAt(m.machine, 20 + column, 30 + row), lit ? 3 : 0)
                << "column " << column << " row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    GlyphFont, GlyphPictureTest,
    ::testing::Values(
        GlyphPicture{"N", 'N', {"#..#", "##.#", "#.##", "#..#", "#..#", "#..#", "#..#", "...."}},
        GlyphPicture{"4", '4', {".##.", ".##.", "###.", "#.#.", "####", "..#.", ".###", "...."}},
        GlyphPicture{
            "O_acute", '\xE0', {"..#.", "###.", "#.#.", "#.#.", "#.#.", "#.#.", "###.", "...."}},
        // Letters Catalan and Spanish write, at code page 850's codes.
        GlyphPicture{
            "A_acute", '\xB5', {".##.", ".#..", "###.", "#.#.", "###.", "#.#.", "#.#.", "...."}},
        GlyphPicture{
            "E_grave", '\xD4', {"##..", ".#..", "###.", "#...", "##..", "#...", "###.", "...."}},
        GlyphPicture{
            "I_acute", '\xD6', {".##.", ".#..", "###.", ".#..", ".#..", ".#..", "###.", "...."}},
        GlyphPicture{"inverted_question_mark",
                     '\xA8',
                     {".#..", "....", ".#..", "##..", "#...", "#.#.", "###.", "...."}},
        GlyphPicture{
            "N_tilde", '\xA5', {"###.", "....", "#.#.", "###.", "###.", "###.", "#.#.", "...."}}),
    [](const auto& info) { return std::string(info.param.name); });

class HeadingWidthTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HeadingWidthTest, IsNinetyThreePixelsFromX100To192) {
    const std::string heading = std::string("ESTIMACI\xE0 DE LA ") + GetParam();
    EXPECT_EQ(heading.size(), 23u);
    EXPECT_EQ(graphicTextWidth(heading), 93.0f);

    ChartMachine m;
    m.draw(heading, 100, 0, 2);
    int leftmost = 320;
    int rightmost = -1;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (pixelAt(m.machine, x, y) != 0) {
                EXPECT_TRUE((Rect{100, 0, 192, 7}.contains(x, y))) << x << "," << y;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    EXPECT_EQ(leftmost, 100);
    EXPECT_EQ(rightmost, 191); // the final A leaves its fourth column as the gap
}

INSTANTIATE_TEST_SUITE_P(GlyphFont, HeadingWidthTest, ::testing::Values("MITJANA", "MEDIANA"));

class EmptyGlyphTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EmptyGlyphTest, DrawsNothingAndAdvancesFour) {
    const std::string empty = GetParam();
    EXPECT_EQ(graphicTextWidth(empty), 4.0f);

    ChartMachine m;
    paintPattern(m.machine);
    const std::vector<int> before = screenPixels(m.machine);
    m.draw(empty, 60, 40, 3);
    EXPECT_EQ(screenPixels(m.machine), before);

    ChartMachine together;
    together.draw(empty + "E", 60, 40, 3);
    ChartMachine apart;
    apart.draw("E", 64, 40, 3);
    EXPECT_EQ(screenPixels(together.machine), screenPixels(apart.machine));
}

INSTANTIATE_TEST_SUITE_P(GlyphFont, EmptyGlyphTest, ::testing::Values(" ", "!", "\xAD"),
                         [](const auto& info) {
                             switch (info.param[0]) {
                             case ' ':
                                 return std::string("blank");
                             case '!':
                                 return std::string("exclamation");
                             default:
                                 return std::string("inverted_exclamation");
                             }
                         });

TEST(GlyphFont, SameTextTwiceAtTheSamePlaceErasesIt) {
    ChartMachine m;
    paintPattern(m.machine);
    const std::vector<int> before = screenPixels(m.machine);
    const std::string text = "Aproximaci\xA2 correcta!";
    m.draw(text, 104, 16, 2);
    EXPECT_NE(screenPixels(m.machine), before);
    m.draw(text, 104, 16, 2);
    EXPECT_EQ(screenPixels(m.machine), before);
}

struct XorCase {
    int background;
    int colour;
    int shows;
};

class XorColourTest : public ::testing::TestWithParam<XorCase> {};

TEST_P(XorColourTest, LitPixelsShowTheExclusiveOrAndDarkOnesKeepTheBackground) {
    const XorCase c = GetParam();
    ChartMachine m;
    m.machine.graphics().drawLine(Point{0, 0}, Point{319, 199}, c.background, LineKind::FilledBox);
    m.draw("N4", 40, 40, c.colour);
    expectText(m.machine, "N4", 40, 40, c.shows, c.background);
}

INSTANTIATE_TEST_SUITE_P(GlyphFont, XorColourTest,
                         ::testing::Values(XorCase{0, 3, 3}, XorCase{1, 3, 2}, XorCase{3, 3, 0},
                                           XorCase{0, 2, 2}),
                         [](const auto& info) {
                             return "colour" + std::to_string(info.param.colour) + "_on" +
                                    std::to_string(info.param.background);
                         });

TEST(GlyphFont, NothingOutsideTheFourByEightCellChanges) {
    // Glyphs that reach their fourth column, and two that do not.
    for (const char code : {'N', '4', '@', 'w', 'g', 'q', '\xE0', 'E'}) {
        SCOPED_TRACE(::testing::Message() << "code " << static_cast<int>(code & 0xFF));
        ChartMachine m;
        paintPattern(m.machine);
        const std::vector<int> before = screenPixels(m.machine);
        m.draw(std::string(1, code), 100, 50, 3);
        const std::vector<int> after = screenPixels(m.machine);
        int changedInCell = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * 320 + x);
                if (Rect{100, 50, 103, 57}.contains(x, y)) {
                    changedInCell += after[i] != before[i] ? 1 : 0;
                } else {
                    EXPECT_EQ(after[i], before[i]) << x << "," << y;
                }
            }
        }
        EXPECT_GT(changedInCell, 0);
    }
}

TEST(GlyphFont, OnlyTheCapitalNIsWidened) {
    EXPECT_EQ(graphicTextWidth("N"), 5.0f);
    EXPECT_EQ(graphicTextWidth("\xA5"), 4.0f); // Ñ
    EXPECT_EQ(graphicTextWidth("n"), 4.0f);

    struct Case {
        const char* text;
        float nextX;
    };
    for (const Case c : {Case{"N", 15}, Case{"\xA5", 14}, Case{"n", 14}}) {
        SCOPED_TRACE(c.text);
        ChartMachine together;
        together.draw(std::string(c.text) + "E", 10, 10, 3);
        ChartMachine apart;
        apart.draw(c.text, 10, 10, 3);
        apart.draw("E", c.nextX, 10, 3);
        EXPECT_EQ(screenPixels(together.machine), screenPixels(apart.machine));
    }
}

} // namespace
} // namespace zq::test
