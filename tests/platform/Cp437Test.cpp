#include "platform/Cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace zq {
namespace {

struct CodeCase {
    std::uint8_t code;
    std::string_view utf8;
};

// The frame characters and the accented letters of the program's Catalan texts.
constexpr CodeCase namedCodes[] = {
    {179, "│"}, {191, "┐"}, {192, "└"}, {196, "─"}, {217, "┘"}, {218, "┌"}, {129, "ü"}, {130, "é"},
    {133, "à"}, {135, "ç"}, {138, "è"}, {139, "ï"}, {142, "Ä"}, {149, "ò"}, {153, "Ö"}, {154, "Ü"},
    {161, "í"}, {162, "ó"}, {163, "ú"}, {65, "A"},  {32, " "},  {126, "~"}, {219, "█"}, {1, "☺"},
};

TEST(Cp437, NamedCodesConvertBothWays) {
    for (const auto& c : namedCodes) {
        SCOPED_TRACE(static_cast<int>(c.code));
        const std::string cp437(1, static_cast<char>(c.code));
        EXPECT_EQ(cp437ToUtf8(cp437), c.utf8);
        EXPECT_EQ(utf8ToCp437(c.utf8), cp437);
        const auto decoded = decodeUtf8(c.utf8);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->size(), 1U);
        EXPECT_EQ(cp437ToUnicode(c.code), decoded->front());
        EXPECT_EQ(unicodeToCp437(decoded->front()), c.code);
    }
}

TEST(Cp437, AsciiStaysAscii) {
    for (unsigned code = 32; code < 127; ++code) {
        EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(code)), static_cast<char32_t>(code));
    }
}

TEST(Cp437, EveryCodeRoundTrips) {
    std::string all;
    for (unsigned code = 1; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(c)), c) << code;
        all += static_cast<char>(c);
    }
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(all)), all);
}

TEST(Cp437, CodeZeroShowsAsBlank) {
    EXPECT_EQ(cp437ToUnicode(0), U' ');
    EXPECT_EQ(cp437ToUtf8(std::string(1, '\0')), " ");
    EXPECT_EQ(unicodeToCp437(U' '), 32);
}

TEST(Cp437, ConvertsTheProgramsTexts) {
    const auto converted = utf8ToCp437("Opció que es tria (1,2)? ");
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(*converted, "Opci\xA2 que es tria (1,2)? ");
    EXPECT_EQ(cp437ToUtf8("ESTIMACI\x99 DE LA MITJANA"), "ESTIMACIÖ DE LA MITJANA");
    EXPECT_EQ(cp437ToUtf8("freq\x9A\x8Ancies"), "freqÜències");
    EXPECT_EQ(utf8ToCp437(""), std::string());
}

TEST(Cp437, DecodesUtf8OfEveryLength) {
    EXPECT_EQ(decodeUtf8("aé┌😀"), std::u32string(U"a\u00E9\u250C\U0001F600"));
    EXPECT_EQ(decodeUtf8(""), std::u32string());
}

TEST(Cp437, RejectsInvalidUtf8) {
    const std::string_view invalid[] = {
        "\xC3",             // truncated two-byte character
        "abc\xE2\x94",      // truncated three-byte character at the end
        "\x80",             // continuation byte without a lead
        "a\xC3(",           // lead byte followed by a non-continuation
        "\xC0\xAF",         // overlong form of '/'
        "\xE0\x80\xAF",     // overlong three-byte form
        "\xED\xA0\x80",     // surrogate half
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xFF",             // never valid
        "\xF8\x88\x80\x80\x80",
    };
    for (const auto text : invalid) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_FALSE(decodeUtf8(text).has_value());
        EXPECT_FALSE(utf8ToCp437(text).has_value());
    }
}

// Capital Ó and À are not on the display: the program's texts use Ö and Ä.
TEST(Cp437, RejectsCharactersTheDisplayCannotShow) {
    for (const std::string_view text : {"Ó", "À", "€", "MITJANA=5,25 €", "😀"}) {
        SCOPED_TRACE(std::string(text));
        EXPECT_TRUE(decodeUtf8(text).has_value());
        EXPECT_FALSE(utf8ToCp437(text).has_value());
    }
    EXPECT_FALSE(unicodeToCp437(U'\u00D3').has_value());
    EXPECT_FALSE(unicodeToCp437(U'\u00C0').has_value());
}

} // namespace
} // namespace zq
