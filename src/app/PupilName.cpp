#include "app/PupilName.h"

#include <cstdint>

namespace zq {
namespace {

// The code point of the UTF-8 sequence at text[i], advancing i past it; nothing
// for a malformed, overlong or surrogate sequence.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    if (text.size() - i < static_cast<std::size_t>(length)) {
        return std::nullopt;
    }
    for (int k = 1; k < length; ++k) {
        const std::uint8_t next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0u) != 0x80u) {
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

} // namespace

std::optional<std::string> pupilNameProblem(std::string_view name) {
    int characters = 0;
    bool visible = false;
    for (std::size_t i = 0; i < name.size();) {
        const std::optional<char32_t> cp = nextCodePoint(name, i);
        if (!cp) {
            return "the pupil's name is not valid UTF-8 text";
        }
        if (*cp < 0x20 || (*cp >= 0x7F && *cp < 0xA0)) {
            return "the pupil's name holds a control character";
        }
        visible = visible || (*cp != ' ' && *cp != 0xA0);
        ++characters;
    }
    if (!visible) {
        return "the pupil's name is empty";
    }
    if (characters > longestPupilName) {
        return "the pupil's name is longer than " + std::to_string(longestPupilName) +
               " characters";
    }
    return std::nullopt;
}

} // namespace zq
