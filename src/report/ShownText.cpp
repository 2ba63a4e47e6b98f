#include "report/ShownText.h"

#include <array>
#include <cstdint>

namespace zq {
namespace {

constexpr char32_t replacement = 0xFFFD;

// The character at text[i], i moved past it; a byte that starts no whole UTF-8
// sequence is one replacement character.
char32_t nextCharacter(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<std::uint8_t>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    const std::size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (more == 0 || lead > 0xF4 || text.size() - i < more) {
        return replacement;
    }
    char32_t c = lead & (0x3Fu >> more);
    for (std::size_t k = 0; k < more; ++k) {
        const auto next = static_cast<std::uint8_t>(text[i + k]);
        if ((next & 0xC0u) != 0x80u) {
            return replacement;
        }
        c = (c << 6) | (next & 0x3Fu);
    }
    constexpr std::array<char32_t, 4> least = {0, 0x80, 0x800, 0x10000};
    if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return replacement;
    }
    i += more;
    return c;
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
