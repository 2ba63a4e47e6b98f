// The browser build's float texts, held against the native C++ library's
// correctly rounded std::to_chars and std::from_chars.
#include "platform/web/compat/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using zq_float_text::Style;

float fromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

std::string library(float value, std::chars_format format, int precision) {
    std::vector<char> text(512);
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
    return std::string(text.data(), result.ptr);
}

std::string libraryShortest(float value, std::chars_format format) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, format);
    return std::string(text, result.ptr);
}

std::string libraryPlain(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The exact decimal of a double (every float and every midpoint between two
// is one), through the C library's exact printf.
std::string exactText(double value) {
    char text[256];
    std::snprintf(text, sizeof text, "%.160e", value);
    std::string s(text);
    const std::size_t e = s.find('e');
    std::size_t end = e;
    while (s[end - 1] == '0') {
        --end;
    }
    return s.substr(0, end) + s.substr(e);
}

zq_float_text::Reading read(const std::string& text) {
    return zq_float_text::read(text.data(), text.data() + text.size());
}

// Reads as the library does: the same float, or out of range where it is.
void expectReadsAsLibrary(const std::string& text) {
    float expected = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto reading = read(text);
    ASSERT_TRUE(reading.valid) << text;
    EXPECT_EQ(reading.end, ptr) << text;
    if (ec == std::errc{}) {
        EXPECT_EQ(bitsOf(reading.value), bitsOf(expected)) << text;
    } else {
        EXPECT_TRUE(reading.outOfRange) << text;
    }
}

const std::vector<float>& edgeValues() {
    static const std::vector<float> values = [] {
        std::vector<float> v = {0.0F,
                                -0.0F,
                                std::numeric_limits<float>::denorm_min(),
                                fromBits(0x007FFFFF), // the largest subnormal
                                std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::max(),
                                -std::numeric_limits<float>::max(),
                                0.1F,
                                6.77F,
                                1e-7F,
                                1e7F,
                                -2.5F,
                                0.5F,
                                1.5F,
                                9.5F,
                                0.125F,
                                7.428571F,
                                10.0000105F,    // its shortest text has nine digits
                                16777217.0F,    // rounds to 2^24
                                3.40282347e38F, // FLT_MAX written out
                                fromBits(0x3F7FFFFF),
                                fromBits(0x4CBEBC20)};
        for (int power = -149; power <= 127; power += 3) {
            v.push_back(std::ldexp(1.0F, power));
        }
        for (int power = -45; power <= 38; ++power) {
            v.push_back(std::strtof(("1e" + std::to_string(power)).c_str(), nullptr));
        }
        return v;
    }();
    return values;
}

TEST(FloatTextWithPrecision, IsWhatTheLibraryWritesForEdgeValues) {
    const std::pair<Style, std::chars_format> formats[] = {
        {Style::scientific, std::chars_format::scientific},
        {Style::fixed, std::chars_format::fixed},
        {Style::general, std::chars_format::general}};
    for (const float value : edgeValues()) {
        for (const auto& [style, format] : formats) {
            for (const int precision : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 40, 60, 112, 120}) {
                EXPECT_EQ(zq_float_text::withPrecision(value, style, precision),
                          library(value, format, precision))
                    << bitsOf(value) << " precision " << precision;
            }
        }
    }
}

TEST(FloatTextWithPrecision, DefaultsAndTextsThatAreNotNumbers) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        Style style;
        int precision;
        const char* text;
    } cases[] = {
        {0.1F, Style::scientific, -1, "1.000000e-01"},
        {0.1F, Style::fixed, -1, "0.100000"},
        {0.1F, Style::general, -1, "0.1"},
        {123456789.0F, Style::general, -1, "1.23457e+08"},
        {0.0001F, Style::general, 0, "0.0001"},
        {0.00001F, Style::general, 3, "1e-05"},
        {-0.0F, Style::scientific, 2, "-0.00e+00"},
        {0.0F, Style::general, 5, "0"},
        {inf, Style::fixed, 3, "inf"},
        {-inf, Style::scientific, 3, "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), Style::general, 1, "nan"},
        {1.0F, Style::hex, -1, "0x1p+0"},
        {1.5F, Style::hex, 0, "0x2p+0"}, // a tie, to the even digit
        {2.5F, Style::hex, 0, "0x1p+1"}, // 0x1.4p+1: below half
        {3.5F, Style::hex, 0, "0x2p+1"}, // 0x1.cp+1
        {-0.1F, Style::hex, -1, "-0x1.99999ap-4"},
        {0.1F, Style::hex, 3, "0x1.99ap-4"},
        {0.0F, Style::hex, 2, "0x0.00p+0"},
        {std::numeric_limits<float>::denorm_min(), Style::hex, -1, "0x1p-149"},
        {1.0F, Style::hex, 5, "0x1.00000p+0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zq_float_text::withPrecision(c.value, c.style, c.precision), c.text);
    }
    // A vast precision is one long text, not a long wait.
    EXPECT_GE(zq_float_text::withPrecision(1.0F, Style::fixed, 1'000'000'000).size(), 128U);
    EXPECT_EQ(zq_float_text::withPrecision(0.1F, Style::general, 1'000'000'000),
              "0.100000001490116119384765625");
}

TEST(FloatTextShortest, IsWhatTheLibraryWritesForEdgeValues) {
    for (const float value : edgeValues()) {
        EXPECT_EQ(zq_float_text::shortest(value, Style::general), libraryPlain(value)) << value;
        EXPECT_EQ(zq_float_text::shortest(value, Style::scientific),
                  libraryShortest(value, std::chars_format::scientific))
            << value;
        EXPECT_EQ(zq_float_text::shortest(value, Style::fixed),
                  libraryShortest(value, std::chars_format::fixed))
            << value;
    }
    EXPECT_EQ(zq_float_text::shortest(0.1F, Style::general), "0.1");
    EXPECT_EQ(zq_float_text::shortest(1e-7F, Style::general), "1e-07");
    EXPECT_EQ(zq_float_text::shortest(std::numeric_limits<float>::infinity(), Style::general),
              "inf");
}

TEST(FloatTextRandom, WritesAndReadsAsTheLibraryForRandomFloats) {
    std::mt19937 random(20240611);
    for (int i = 0; i < 150'000; ++i) {
        const float value = fromBits(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string shortest = zq_float_text::shortest(value, Style::general);
        ASSERT_EQ(shortest, libraryPlain(value)) << bitsOf(value);
        const auto back = read(shortest);
        ASSERT_EQ(bitsOf(back.value), bitsOf(value)) << shortest;
        const int precision = static_cast<int>(random() % 10);
        const std::string scientific =
            zq_float_text::withPrecision(value, Style::scientific, precision);
        ASSERT_EQ(scientific, library(value, std::chars_format::scientific, precision));
        expectReadsAsLibrary(scientific);
    }
}

TEST(FloatTextRandom, ReadsRandomShortDecimalsAsTheLibrary) {
    std::mt19937 random(7);
    for (int i = 0; i < 150'000; ++i) {
        std::string text = std::to_string(random() % 100'000'000);
        if (random() % 2 != 0) {
            text.insert(random() % text.size(), ".");
        }
        text += "e" + std::to_string(static_cast<int>(random() % 100) - 55);
        if (random() % 2 != 0) {
            text.insert(0, "-");
        }
        expectReadsAsLibrary(text);
    }
}

// Exactly halfway between two floats the even one is read; a digit further
// on either side decides for the nearer.
TEST(FloatTextReading, HalfwayDecimalsGoToTheEvenFloatAndAnyExcessDecides) {
    std::mt19937 random(99);
    std::vector<float> lows = {1.0F,
                               0.1F,
                               6.77F,
                               16777216.0F,
                               8388609.0F,
                               fromBits(1),
                               fromBits(2),
                               fromBits(0x007FFFFF),
                               std::numeric_limits<float>::min()};
    for (int i = 0; i < 2'000; ++i) {
        lows.push_back(fromBits(static_cast<std::uint32_t>(random()) % 0x7F7FFFFF));
    }
    for (const float low : lows) {
        const float high = std::nextafter(low, std::numeric_limits<float>::infinity());
        const std::string half = exactText((static_cast<double>(low) + high) / 2);
        const std::size_t e = half.find('e');
        const std::string digits = half.substr(0, e);
        const std::string exponent = half.substr(e);
        const float even = (bitsOf(low) & 1) == 0 ? low : high;
        EXPECT_EQ(bitsOf(read(half).value), bitsOf(even)) << half;
        const std::string above = digits + std::string(200, '0') + "1" + exponent;
        EXPECT_EQ(bitsOf(read(above).value), bitsOf(high)) << above;
        // The midpoint less one unit of its last digit, followed by nines.
        std::string below = digits;
        std::size_t last = below.size() - 1;
        while (below[last] == '0' || below[last] == '.') {
            below[last] = below[last] == '0' ? '9' : '.';
            --last;
        }
        --below[last];
        below += std::string(150, '9') + exponent;
        EXPECT_EQ(bitsOf(read(below).value), bitsOf(low)) << below;
        for (const std::string& text : {half, above, below}) {
            expectReadsAsLibrary(text);
        }
    }
}

TEST(FloatTextReading, LongInputsAndExtremeExponents) {
    const struct {
        std::string text;
        float value;
    } cases[] = {
        {"1" + std::string(5000, '0') + "e-5000", 1.0F},
        {"0." + std::string(400, '0') + "125e400", 0.125F},
        {std::string(3000, '0') + "2.5", 2.5F},
        {"0e999999999999999999999999", 0.0F},
        {"-0.000", -0.0F},
        {"1e-0", 1.0F},
        {"1." + std::string(20000, '0') + "1", 1.0F},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {exactText(std::numeric_limits<float>::denorm_min()),
         std::numeric_limits<float>::denorm_min()},
        {exactText(std::numeric_limits<float>::min()), std::numeric_limits<float>::min()},
    };
    for (const auto& c : cases) {
        const auto reading = read(c.text);
        EXPECT_TRUE(reading.valid && !reading.outOfRange) << c.text.substr(0, 60);
        EXPECT_EQ(bitsOf(reading.value), bitsOf(c.value)) << c.text.substr(0, 60);
        EXPECT_EQ(reading.end, c.text.data() + c.text.size());
    }
}

// Out of range: what rounds to infinity, and an inexact value below the
// normal floats unless its rounding carried it up to a power of two.
TEST(FloatTextReading, ReportsOverflowAndInexactTinyValues) {
    const double halfToInfinity =
        (static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 128)) / 2;
    const double minimum = std::numeric_limits<float>::min();
    const double tiny = std::numeric_limits<float>::denorm_min();
    const struct {
        std::string text;
        bool outOfRange;
        float value;
    } cases[] = {
        {"1e39", true, std::numeric_limits<float>::infinity()},
        {"-1e99999999999999999999", true, -std::numeric_limits<float>::infinity()},
        {std::string(300, '9'), true, std::numeric_limits<float>::infinity()},
        {exactText(halfToInfinity), true, std::numeric_limits<float>::infinity()},
        {exactText(std::nextafter(halfToInfinity, 0.0)), false, std::numeric_limits<float>::max()},
        {"1e-99999999999999999999", true, 0.0F},
        {"1e-46", true, 0.0F},
        {exactText(tiny / 2), true, 0.0F}, // a tie, to zero
        {exactText(tiny * 0.75), false, fromBits(1)},
        {exactText(tiny * 0.25), true, 0.0F},
        {"1e-40", true, 1e-40F},
        {exactText(tiny * 3), false, fromBits(3)},
        {exactText(minimum - tiny / 4), false, std::numeric_limits<float>::min()},
        {exactText(minimum - tiny * 0.75), true, fromBits(0x007FFFFF)},
        {exactText(std::ldexp(1.0, -140) - tiny / 4), false, std::ldexp(1.0F, -140)},
        {exactText(std::ldexp(1.0, -140) + tiny / 4), true, std::ldexp(1.0F, -140)},
        {exactText(minimum + tiny / 4), false, std::numeric_limits<float>::min()},
    };
    for (const auto& c : cases) {
        const auto reading = read(c.text);
        EXPECT_TRUE(reading.valid);
        EXPECT_EQ(reading.outOfRange, c.outOfRange) << c.text.substr(0, 60);
        EXPECT_EQ(bitsOf(reading.value), bitsOf(c.value)) << c.text.substr(0, 60);
    }
}

TEST(FloatTextReading, TakesOnlyTheNumberAtTheStart) {
    const struct {
        const char* text;
        int length; // of the number read; -1 for none
    } cases[] = {
        {"", -1},   {"-", -1},   {".", -1},    {"-.", -1},   {".e5", -1},  {"e5", -1},
        {"+1", -1}, {" 1", -1},  {"--1", -1},  {"inf", -1},  {"nan", -1},  {"1e", 1},
        {"1e+", 1}, {"1E-x", 1}, {"1e+5x", 4}, {"0x1p3", 1}, {"1.5.5", 3}, {"12e3.5", 4},
        {"-.5", 3}, {"0.", 2},   {"1.e3", 4},  {"7,5", 1},   {"-0", 2},    {"00012.50", 8},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        const auto reading = read(text);
        EXPECT_EQ(reading.valid, c.length >= 0) << text;
        EXPECT_EQ(reading.end - text.data(), c.length < 0 ? 0 : c.length) << text;
    }
}

} // namespace
