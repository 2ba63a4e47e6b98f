#include "platform/MessageText.h"

#include "platform/Cp437.h"

#include <array>
#include <optional>
#include <vector>

namespace zq {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` that
// encodes a character a terminal shows as it is; nothing for any other byte.
std::optional<std::size_t> shownCharacter(std::string_view text) {
    std::size_t length = 0;
    const std::optional<char32_t> code = nextUtf8Character(text, length);
    // Both sets of control characters, and the separators that break a line.
    const bool control = !code || *code < 0x20 || (*code >= 0x7F && *code < 0xA0) ||
                         *code == 0x2028 || *code == 0x2029;
    if (control) {
        return std::nullopt;
    }
    return length;
}

std::string escaped(unsigned char byte) {
    switch (byte) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\\':
        return "\\\\";
    default:
        break;
    }
    constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    return {'\\', 'x', hex[byte >> 4], hex[byte & 0x0Fu]};
}

} // namespace

std::string messageText(std::string_view text, std::size_t longest) {
    constexpr std::string_view ellipsis = "...";
    std::string out;
    // After each character as shown (a character of the text, or an escape):
    // the length of `out` and how many characters it shows.
    struct Boundary {
        std::size_t bytes = 0;
        std::size_t shown = 0;
    };
    std::vector<Boundary> boundaries{Boundary{}};
    std::size_t i = 0;
    while (i < text.size() && boundaries.back().shown <= longest) {
        const std::optional<std::size_t> length =
            text[i] == '\\' ? std::nullopt : shownCharacter(text.substr(i));
        std::size_t width = 1;
        if (length) {
            out += text.substr(i, *length);
            i += *length;
        } else {
            const std::string escape = escaped(static_cast<unsigned char>(text[i]));
            out += escape;
            width = escape.size();
            ++i;
        }
        boundaries.push_back({out.size(), boundaries.back().shown + width});
    }
    if (i == text.size() && boundaries.back().shown <= longest) {
        return out;
    }
    const std::size_t room = longest > ellipsis.size() ? longest - ellipsis.size() : 0;
    std::size_t keep = 0;
    for (const Boundary& b : boundaries) {
        if (b.shown <= room) {
            keep = b.bytes;
        }
    }
    out.resize(keep);
    out += ellipsis;
    return out;
}

} // namespace zq
