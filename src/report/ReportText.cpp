#include "report/ReportText.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace zq {
namespace {

// Fixed decimals through printf's correct rounding; no "-0".
std::string fixed(double value, int decimals, bool trimmed) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    std::string s = text.data();
    if (trimmed && s.find('.') != std::string::npos) {
        while (s.back() == '0') {
            s.pop_back();
        }
        if (s.back() == '.') {
            s.pop_back();
        }
    }
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) {
        s.erase(0, 1);
    }
    return s;
}

} // namespace

std::string csvNumber(double value) {
    return fixed(value, 6, true);
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string htmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string localNumber(double value, int decimals, bool trimmed, char separator) {
    std::string s = fixed(value, decimals, trimmed);
    std::string out;
    for (const char c : s) {
        if (c == '.') {
            out += separator;
        } else if (c == '-') {
            out += "\u2212";
        } else {
            out += c;
        }
    }
    return out;
}

std::string catalanNumber(double value, int decimals, bool trimmed) {
    return localNumber(value, decimals, trimmed, ',');
}

std::string catalanPercent(int part, int whole) {
    const double share = whole > 0 ? 100.0 * part / whole : 0;
    return fixed(std::floor(share + 0.5), 0, false) + "\u00a0%";
}

} // namespace zq
