#include "report/ShownText.h"

#include "platform/Cp437.h"

#include <optional>

namespace zq {
namespace {

constexpr char32_t replacement = 0xFFFD;

// The character at text[i], i moved past it; a byte that starts no whole UTF-8
// sequence is one replacement character.
char32_t nextCharacter(std::string_view text, std::size_t& i) {
    if (const std::optional<char32_t> c = nextUtf8Character(text, i)) {
        return *c;
    }
    ++i;
    return replacement;
}

// Controls, and the format characters that show nothing yet change how the
// text around them is read: zero-width marks and joiners, bidirectional
// embeddings, overrides and isolates, invisible operators, tags.
bool invisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || c == 0x61C || c == 0x180E ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
           (c >= 0xE0000 && c <= 0xE007F);
}

void appendCodeName(std::string& out, char32_t c) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string digits;
    for (char32_t rest = c; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), hex[rest & 0xF]);
    }
    out += "[U+" + digits + "]";
}

} // namespace

std::string cutText(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        if (characters == longestShownText) {
            return std::string(text.substr(0, i)) + "\u2026";
        }
        nextCharacter(text, i);
    }
    return std::string(text);
}

std::string shownText(std::string_view text) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        if (characters == longestShownText) {
            return shown + "\u2026";
        }
        const std::size_t from = i;
        const char32_t c = nextCharacter(text, i);
        if (invisible(c)) {
            appendCodeName(shown, c);
        } else if (c == replacement) {
            shown += "\uFFFD";
        } else {
            shown += text.substr(from, i - from);
        }
    }
    return shown;
}

} // namespace zq
