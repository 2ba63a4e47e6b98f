#include "platform/ScreenName.h"

#include "platform/Cp437.h"

#include <array>
#include <optional>
#include <string_view>

namespace zq {
namespace {

// The plain letter of each character from U+00C0 to U+017F, '.' where there
// is none (×, Þ, ĸ, ligatures): the Latin letters of the languages of a
// class. Those the code page has keep their own code; this is for the others.
constexpr std::string_view plainLetters =
    "AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY..aaaaaa.ceeeeiiiidnooooo.ouuuuy.y"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi..JjKk.LlLlLlLlLl"
    "NnNnNn...OoOoOo..RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz.";
static_assert(plainLetters.size() == 0x180 - 0xC0);

bool isCombiningMark(char32_t c) {
    return c >= 0x300 && c <= 0x36F;
}

// What an editor's automatic typography puts in for the keyboard's ' " and -.
std::optional<char> typedStandIn(char32_t c) {
    switch (c) {
    case U'\u2018':
    case U'\u2019':
    case U'\u02BC':
        return '\'';
    case U'\u201C':
    case U'\u201D':
        return '"';
    case U'\u2010':
    case U'\u2011':
    case U'\u2012':
    case U'\u2013':
    case U'\u2014':
        return '-';
    default:
        return std::nullopt;
    }
}

std::optional<char> screenCode(char32_t c) {
    if (const auto code = unicodeToCp437(c)) {
        // The codes below the blank show symbols, but only their own symbols
        // reach them here: a control character has no code.
        return static_cast<char>(*code);
    }
    if (c >= 0xC0 && c < 0x180 && plainLetters[c - 0xC0] != '.') {
        return plainLetters[c - 0xC0];
    }
    return typedStandIn(c);
}

bool showsOnATerminal(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    // Blanks of other widths, joiners, direction marks and isolates, fillers
    // and tags would be invisible, or turn the message round.
    const bool format = (c >= 0x2000 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) ||
                        c == 0xFEFF || c >= 0xE0000 || isCombiningMark(c) || c == 0xAD;
    return !control && !format && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

} // namespace

std::variant<std::string, UnshownName> screenName(std::string_view utf8) {
    std::string codes;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> c = nextUtf8Character(utf8, i);
        if (!c) {
            return UnshownName{true, 0};
        }
        if (isCombiningMark(*c) && !codes.empty()) {
            continue;
        }
        const std::optional<char> code = screenCode(*c);
        if (!code) {
            return UnshownName{false, *c};
        }
        codes += *code;
    }
    return codes;
}

std::string characterName(char32_t character) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string digits;
    for (char32_t rest = character; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), hex[rest & 0xFu]);
    }
    std::string name = "U+" + digits;
    if (showsOnATerminal(character)) {
        name += " (" + encodeUtf8(std::u32string(1, character)) + ")";
    }
    return name;
}

} // namespace zq
