#include "platform/ScreenName.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

namespace zq {
namespace {

struct ShownCase {
    std::string_view utf8;
    std::string_view cp437;
};

// Catalan names keep the letters the code page has; the capitals it lacks,
// and the letters of other languages with marks it lacks, show plain.
constexpr ShownCase shownCases[] = {
    {"Germans", "Germans"},
    {"Hores d'esport", "Hores d'esport"},
    {"5è B", "5\x8A B"},
    {"Ràdio i TV", "R\x85"
                   "dio i TV"},
    {"Cançó", "Can\x87\xA2"},
    {"Col·legi", "Col\xFAlegi"},
    {"Ç É Ü Ñ", "\x80 \x90 \x9A \xA5"},
    {"À È Ò Í Ó Ú Ï", "A E O I O U I"},
    {"ÀNGELS", "ANGELS"},
    {"Łukasz Ó", "Lukasz O"},
    {"João", "Joao"},
    {"d’en Pere – “A”", "d'en Pere - \"A\""},
    {"Cafe\u0301", "Cafe"},
    {"", ""},
};

TEST(ScreenName, ShowsEachCharacterInOneCell) {
    for (const ShownCase& c : shownCases) {
        SCOPED_TRACE(c.utf8);
        const auto shown = screenName(c.utf8);
        ASSERT_TRUE(std::holds_alternative<std::string>(shown));
        EXPECT_EQ(std::get<std::string>(shown), c.cp437);
    }
}

struct UnshownCase {
    std::string_view utf8;
    UnshownName fault;
};

// Nothing stands in for a character that is not a letter with a mark: a
// control character, a direction override or a sign the display lacks would
// make the name on the screen another name.
const UnshownCase unshownCases[] = {
    {"Preu €", {false, U'€'}},         {"A\tB", {false, U'\t'}},     {"A\x7F", {false, 0x7F}},
    {"abc\u202Edef", {false, 0x202E}}, {"Grup 😀", {false, 0x1F600}}, {"Ĳssel", {false, 0x132}},
    {"T\xE9tol", {true, 0}},           {"\xC3", {true, 0}},
};

TEST(ScreenName, RefusesWhatTheDisplayCannotShow) {
    for (const UnshownCase& c : unshownCases) {
        SCOPED_TRACE(c.utf8);
        const auto shown = screenName(c.utf8);
        ASSERT_TRUE(std::holds_alternative<UnshownName>(shown));
        EXPECT_EQ(std::get<UnshownName>(shown).badUtf8, c.fault.badUtf8);
        EXPECT_EQ(std::get<UnshownName>(shown).character, c.fault.character);
    }
}

TEST(ScreenName, NamesACharacterByItsCodeAndShowsItWhenVisible) {
    EXPECT_EQ(characterName(U'€'), "U+20AC (€)");
    EXPECT_EQ(characterName(0x1F600), "U+1F600 (😀)");
    EXPECT_EQ(characterName(U'\t'), "U+0009");
    EXPECT_EQ(characterName(0x202E), "U+202E");
}

} // namespace
} // namespace zq
