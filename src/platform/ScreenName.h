#pragma once
// How a name from outside the program (a teacher's set of examples) is written
// on the PC display, whose code page has only some of the letters a name may hold.

#include <string>
#include <string_view>
#include <variant>

namespace zq {

// A name the display cannot show: its text is not UTF-8, or it holds a
// character that has neither a code nor a stand-in.
struct UnshownName {
    bool badUtf8 = false;
    char32_t character = 0; // the first character without a screen form, when UTF-8
};

// The CP437 codes that show the UTF-8 name, one code a cell. A letter with a
// mark the code page lacks (À È Ò Í Ó Ú, ã, ł ...) shows as its plain letter;
// typographic quotes and dashes, which editors put in for ' " and -, show as
// those; a combining mark is left out, its letter showing plain. Every other
// character must have a code of its own.
std::variant<std::string, UnshownName> screenName(std::string_view utf8);

// "U+20AC" and, when it shows on a terminal, the character itself: how a
// message names a character the display lacks.
std::string characterName(char32_t character);

} // namespace zq
