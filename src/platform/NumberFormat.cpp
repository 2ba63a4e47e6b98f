#include "platform/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace zq {
namespace {

constexpr int maxDigits = 7;

// A positive finite value as significant digits (no trailing zeros) and the
// power of ten of the first digit: 5.25 is "525" with exponent 0.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal scientificDigits(std::span<const char> text) {
    Decimal result;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') {
            result.digits += text[i];
        }
    }
    while (result.digits.size() > 1 && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    // to_chars always writes the exponent's sign, which from_chars does not take.
    const bool negative = i + 1 < text.size() && text[i + 1] == '-';
    int power = 0;
    std::from_chars(text.data() + std::min(i + 2, text.size()), text.data() + text.size(), power);
    result.exponent = negative ? -power : power;
    return result;
}

// The fewest significant digits, up to seven, that read back as the same float;
// a value that needs more is rounded to seven.
Decimal shortestDecimal(float magnitude) {
    std::array<char, 32> buffer{};
    std::span<const char> text;
    for (int precision = 0; precision < maxDigits; ++precision) {
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                           std::chars_format::scientific, precision);
        text = std::span<const char>(buffer.data(), written.ptr);
        float back = 0.0F;
        std::from_chars(text.data(), text.data() + text.size(), back);
        if (back == magnitude) {
            break;
        }
    }
    return scientificDigits(text);
}

// Like the PC, a value is written without an exponent when that takes at most
// seven digit places: 1E-07 is ".0000001", 1E-08 and 1E+07 keep their exponent.
std::string decimalText(const Decimal& d) {
    const auto count = static_cast<int>(d.digits.size());
    if (d.exponent >= 0 && d.exponent < maxDigits) {
        const auto whole = static_cast<std::size_t>(d.exponent) + 1;
        if (d.digits.size() <= whole) {
            return d.digits + std::string(whole - d.digits.size(), '0');
        }
        return d.digits.substr(0, whole) + '.' + d.digits.substr(whole);
    }
    if (d.exponent < 0 && -d.exponent - 1 + count <= maxDigits) {
        return '.' + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    std::string text = d.digits.substr(0, 1);
    if (count > 1) {
        text += '.' + d.digits.substr(1);
    }
    const int power = d.exponent < 0 ? -d.exponent : d.exponent;
    text += d.exponent < 0 ? "E-" : "E+";
    if (power < 10) {
        text += '0';
    }
    return text + std::to_string(power);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The part of the text that forms a number, rewritten for from_chars: digits,
// point and exponent, without the sign. D marks an exponent like E.
struct NumberPrefix {
    bool negative = false;
    std::string mantissa;
    // The power of ten of the first significant digit, exponent included;
    // decides between overflow and underflow when from_chars gives up.
    long long magnitude = 0;
    std::string exponent;
};

std::optional<NumberPrefix> matchNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    NumberPrefix number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    bool anyDigit = false;
    bool seenPoint = false;
    bool seenNonZero = false;
    long long wholeDigits = 0;
    long long leadingZeros = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            anyDigit = true;
            if (c != '0') {
                seenNonZero = true;
            }
            if (!seenPoint) {
                wholeDigits += seenNonZero ? 1 : 0;
            } else if (!seenNonZero) {
                ++leadingZeros;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        number.mantissa += c;
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    number.magnitude = wholeDigits > 0 ? wholeDigits - 1 : -leadingZeros - 1;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponent += text[j];
            ++j;
        }
        long long power = 0;
        const std::size_t firstDigit = j;
        for (; j < text.size() && isDigit(text[j]); ++j) {
            exponent += text[j];
            // Saturates far beyond the float range, so long exponents cannot overflow.
            power = std::min(power * 10 + (text[j] - '0'), 1'000'000'000LL);
        }
        if (j > firstDigit) {
            number.exponent = exponent;
            number.magnitude += exponent[1] == '-' ? -power : power;
        }
    }
    return number;
}

} // namespace

std::string numberText(float value) {
    const std::string sign = value < 0.0F ? "-" : " ";
    if (std::isnan(value)) {
        return " nan";
    }
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0.0F) {
        return " 0";
    }
    return sign + decimalText(shortestDecimal(std::fabs(value)));
}

float textNumber(std::string_view text) {
    const auto number = matchNumber(text);
    if (!number) {
        return 0.0F;
    }
    const std::string digits = number->mantissa + number->exponent;
    float magnitude = 0.0F;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        magnitude = number->magnitude > 0 ? std::numeric_limits<float>::infinity() : 0.0F;
    }
    return number->negative ? -magnitude : magnitude;
}

std::string twoDigitField(float value) {
    const float whole = std::floor(value + 0.5F);
    std::string text = numberText(whole);
    if (text.front() == ' ') {
        text.erase(0, 1);
    }
    if (text.size() <= 2) {
        return std::string(2 - text.size(), ' ') + text;
    }
    return '%' + text;
}

} // namespace zq
