#include "report/XmlText.h"

#include <cstdint>

namespace zq {
namespace {

// The length of the well-formed UTF-8 sequence at text[i] that is not a
// surrogate, an overlong form or beyond U+10FFFF; 0 when there is none.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    // The second byte's range depends on the lead (Unicode's table 3-7).
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - i < length || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string xmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<std::uint8_t>(utf8[i]);
        if (c < 0x80) {
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                if (c >= 0x20 || c == '\t' || c == '\n') {
                    out += static_cast<char>(c);
                }
            }
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(utf8, i);
        if (length == 0) {
            out += "\uFFFD";
            ++i;
            continue;
        }
        const std::string_view sequence = utf8.substr(i, length);
        // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
        if (sequence != "\xEF\xBF\xBE" && sequence != "\xEF\xBF\xBF") {
            out += sequence;
        }
        i += length;
    }
    return out;
}

} // namespace zq
