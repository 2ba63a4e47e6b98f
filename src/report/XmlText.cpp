#include "report/XmlText.h"

#include "platform/Cp437.h"

namespace zq {

std::string xmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const std::optional<char32_t> c = nextUtf8Character(utf8, i);
        if (!c) {
            out += "\uFFFD";
            ++i;
            continue;
        }
        switch (*c) {
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        case U'"':
            out += "&quot;";
            break;
        case U'\r':
            out += "&#13;";
            break;
        case U'\t':
        case U'\n':
            out += static_cast<char>(*c);
            break;
        default:
            if (*c >= 0x20 && *c != 0xFFFE && *c != 0xFFFF) {
                out += utf8.substr(start, i - start);
            }
        }
    }
    return out;
}

} // namespace zq
