// Each text the chart draws in the glyph font stays within its room on the
// 320x200 picture in every language: the pixels from where it starts to the
// next thing on its row.
#include "chart/GraphicText.h"
#include "texts/LessonSettings.h"

#include "ChartScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace zq::test {
namespace {

struct Room {
    TextId id;
    const char* what;
    float left;
    float right; // the last column the text may take
    int top;
};

// Where the chart draws each text, and what stands beside it.
constexpr Room rooms[] = {
    {TextId::chart_heading_mean, "heading to the right edge", 100, 319, 0},
    {TextId::chart_heading_median, "heading to the right edge", 100, 319, 0},
    {TextId::chart_success, "success message up to the frequency ruler", 104, 293, 16},
    {TextId::chart_prompt_stop, "stop prompt to the right edge", 104, 319, 191},
    {TextId::chart_prompt_continue, "space bar prompt to the right edge", 120, 319, 191},
    {TextId::chart_adjust_finish, "F9,F10 up to the left arrow", 20, 99, 191},
    {TextId::chart_adjust_left, "left up to the right arrow", 114, 160, 191},
    {TextId::chart_adjust_right, "right up to the check key's piece", 174, 219, 191},
    {TextId::chart_adjust_check, "check key to the right edge", 222, 319, 191},
};

class ChartTextRoom : public ::testing::TestWithParam<Language> {};

TEST_P(ChartTextRoom, EveryGlyphTextDrawsWithinItsRoom) {
    const LessonSettings lesson{GetParam()};
    for (const Room& room : rooms) {
        const std::string_view text = lesson.texts().text(room.id);
        SCOPED_TRACE(std::string(room.what) + ": " + std::string(lesson.texts().words(room.id)));
        EXPECT_LE(room.left + graphicTextWidth(text), room.right + 1);

        // Drawn alone, every lit pixel lies in the room's rows and columns.
        ScriptedMachine m("");
        m.machine.setMode(1);
        drawGraphicText(m.machine, programFont(), text, room.left, static_cast<float>(room.top), 3);
        int lit = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (pixelAt(m.machine, x, y) != 0) {
                    ++lit;
                    EXPECT_TRUE((Rect{static_cast<int>(room.left), room.top,
                                      static_cast<int>(room.right), room.top + 7}
                                     .contains(x, y)))
                        << x << "," << y;
                }
            }
        }
        EXPECT_GT(lit, 0);
    }
}

// The names stand on the text screens too, whose code page lacks the chart's
// own codes for Á Í Ó Ú: a name keeps to capitals of ASCII.
TEST_P(ChartTextRoom, TheTargetsNamesAreAsciiCapitalsOfAtMostSevenLetters) {
    const LessonSettings lesson{GetParam()};
    for (const TextId id : {TextId::chart_name_mean, TextId::chart_name_median}) {
        const std::string_view name = lesson.texts().text(id);
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 7u);
        for (const char c : name) {
            EXPECT_TRUE(c >= 'A' && c <= 'Z');
        }
        EXPECT_EQ(lesson.texts().words(id), name);
    }
}

INSTANTIATE_TEST_SUITE_P(ChartTextRoom, ChartTextRoom, ::testing::ValuesIn(allLanguages),
                         [](const auto& info) { return std::string(languageCode(info.param)); });

} // namespace
} // namespace zq::test
