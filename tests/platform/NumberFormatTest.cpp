#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace zq {
namespace {

struct TextCase {
    float value;
    std::string_view text;
};

TEST(NumberText, WritesThePcDecimalForm) {
    const TextCase cases[] = {
        {0.0F, " 0"},
        {-0.0F, " 0"},
        {7.0F, " 7"},
        {10.0F, " 10"},
        {100.0F, " 100"},
        {-1.0F, "-1"},
        {0.5F, " .5"},
        {-0.25F, "-.25"},
        {5.25F, " 5.25"},
        {1.82F, " 1.82"},
        {6.3F, " 6.3"},
        {52.0F / 7.0F, " 7.428571"},
        {1.0F / 3.0F, " .3333333"},
        {-2.0F / 3.0F, "-.6666667"},
        {123456.7F, " 123456.7"},
        {9999999.0F, " 9999999"},
        {1e-7F, " .0000001"},
        {0.1234567F, " .1234567"},
        {1e7F, " 1E+07"},
        {16777216.0F, " 1.677722E+07"},
        {-2.5e10F, "-2.5E+10"},
        {1e-8F, " 1E-08"},
        {0.01234567F, " 1.234567E-02"},
        {std::numeric_limits<float>::max(), " 3.402823E+38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(numberText(c.value), c.text);
    }
}

// Labels and readouts show values rounded to two decimals: they must come out
// as those two decimals, never as the float's longer expansion.
TEST(NumberText, ShowsTwoDecimalValuesAsTheirDecimals) {
    for (int hundredths = 0; hundredths <= 1400; ++hundredths) {
        const float value = static_cast<float>(hundredths) / 100.0F;
        std::string fraction = std::to_string(100 + hundredths % 100).substr(1);
        while (!fraction.empty() && fraction.back() == '0') {
            fraction.pop_back();
        }
        const int whole = hundredths / 100;
        // Built by appending: GCC 12 at -O3 takes an insert at the front of a
        // string for an overlapping copy (-Wrestrict) that cannot happen.
        std::string expected = " ";
        if (whole != 0 || hundredths == 0) {
            expected += std::to_string(whole);
        }
        if (!fraction.empty()) {
            expected += '.';
            expected += fraction;
        }
        std::string negated = expected;
        negated.front() = '-';
        EXPECT_EQ(numberText(value), expected) << hundredths;
        EXPECT_EQ(numberText(-value), hundredths == 0 ? " 0" : negated);
    }
}

TEST(NumberText, ReadsBackAsTheSameFloat) {
    const float values[] = {0.1F,   0.7F,    4.49F, 9.18F,      3.43F, 5.9F,   1e-5F, 123.456F,
                            0.015F, 2.5e-3F, 7e5F,  1234567.0F, 5.23F, 1e-20F, 3e30F};
    for (const float value : values) {
        const std::string text = numberText(value);
        SCOPED_TRACE(text);
        // Each of these needs at most seven digits to be told apart from its neighbours.
        EXPECT_EQ(textNumber(text), value);
        EXPECT_EQ(textNumber(numberText(-value)), -value);
    }
}

TEST(NumberText, MarksValuesOutsideTheFloatRange) {
    EXPECT_EQ(numberText(std::numeric_limits<float>::infinity()), " inf");
    EXPECT_EQ(numberText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(numberText(std::numeric_limits<float>::quiet_NaN()), " nan");
}

TEST(TextNumber, ReadsTheNumberAtTheStart) {
    const TextCase cases[] = {
        {7.0F, "7abc"},   {0.5F, ".5"},      {-1.0F, "-1"},        {0.0F, "ab"},    {0.0F, ""},
        {12.0F, " 12"},   {12.0F, "   12 "}, {7.0F, "7x"},         {100.0F, "1e2"}, {0.0F, "-"},
        {0.0F, "."},      {0.0F, "-."},      {0.0F, "- 5"},        {3.0F, "+3"},    {3.0F, "3."},
        {2.5F, "2.5"},    {1.5F, "1.5.3"},   {14.0F, "14"},        {15.0F, "15"},   {0.01F, "1e-2"},
        {1000.0F, "1D3"}, {1000.0F, "1d+3"}, {250.0F, "2.5E2"},    {1.0F, "1e"},    {1.0F, "1e+"},
        {1.0F, "1ex"},    {1.0F, "1E-"},     {-7.5F, "  -.75e1x"}, {0.0F, "x7"},    {5.0F, "005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(textNumber(c.text), c.value);
    }
}

TEST(TextNumber, ReadsOnlyTheCharactersOfTheView) {
    const std::string_view digits = "123456";
    EXPECT_EQ(textNumber(digits.substr(0, 2)), 12.0F);
    const std::string_view exponent = "1e5";
    EXPECT_EQ(textNumber(exponent.substr(0, 2)), 1.0F);
    const std::string_view fraction = "0.75";
    EXPECT_EQ(textNumber(fraction.substr(0, 3)), 0.7F);
}

TEST(TextNumber, TurnsOverflowIntoInfinityAndUnderflowIntoZero) {
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(textNumber("1e39"), infinity);
    EXPECT_EQ(textNumber("-1e39"), -infinity);
    EXPECT_EQ(textNumber("4e38"), infinity);
    EXPECT_EQ(textNumber("1e99999999999999999999"), infinity);
    EXPECT_EQ(textNumber(std::string(60, '9')), infinity);
    EXPECT_EQ(textNumber("3.4e38"), 3.4e38F);
    EXPECT_EQ(textNumber("1e-60"), 0.0F);
    EXPECT_EQ(textNumber("-1e-99999999999999999999"), 0.0F);
    EXPECT_EQ(textNumber("0.00000000000000000000000000000000000000000000000001e60"), 1e10F);
}

TEST(TwoDigitField, RoundsHalvesUpAndAlignsRight) {
    const TextCase cases[] = {
        {0.0F, " 0"},    {7.0F, " 7"},     {14.0F, "14"},    {-1.0F, "-1"},
        {0.5F, " 1"},    {0.49F, " 0"},    {6.5F, " 7"},     {2.4F, " 2"},
        {-0.5F, " 0"},   {-0.6F, "-1"},    {-9.5F, "-9"},    {99.4F, "99"},
        {99.5F, "%100"}, {100.0F, "%100"}, {-10.0F, "%-10"}, {1234.0F, "%1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(twoDigitField(c.value), c.text);
    }
}

} // namespace
} // namespace zq
