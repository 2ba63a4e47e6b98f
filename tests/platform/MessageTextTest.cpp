#include "platform/MessageText.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

struct Shown {
    const char* name;
    std::string raw;
    std::string shown;
};

void PrintTo(const Shown& c, std::ostream* out) {
    *out << c.name;
}

class MessageTextShows : public testing::TestWithParam<Shown> {};

TEST_P(MessageTextShows, WhatATerminalShowsAsCharacters) {
    EXPECT_EQ(messageText(GetParam().raw), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageTextShows,
    testing::Values(
        Shown{"PlainText", "keys/a b.txt", "keys/a b.txt"},
        Shown{"AccentsAndPoints", "lli\xc3\xa7\xc3\xb3\xc2\xb7s", "lli\xc3\xa7\xc3\xb3\xc2\xb7s"},
        Shown{"LineBreaksAndTabs", "a\nb\rc\td", "a\\nb\\rc\\td"},
        Shown{"EscapeSequence", "\x1b[2J\x07", "\\x1b[2J\\x07"},
        Shown{"NulKeepsTheRest", std::string("a\0b", 3), "a\\x00b"},
        Shown{"Delete", "\x7f", "\\x7f"}, Shown{"Backslash", "a\\x1b", "a\\\\x1b"},
        // The second set of control characters, in UTF-8: CSI acts like ESC [.
        Shown{"EightBitControl",
              "\xc2\x9b"
              "2J",
              "\\xc2\\x9b"
              "2J"},
        Shown{"LineSeparator",
              "a\xe2\x80\xa8"
              "b",
              "a\\xe2\\x80\\xa8"
              "b"},
        Shown{"BrokenUtf8", "\xff\xc3", "\\xff\\xc3"},
        Shown{"OverlongSlash", "\xc0\xaf", "\\xc0\\xaf"},
        Shown{"EightyCharacters", std::string(80, 'x'), std::string(80, 'x')},
        Shown{"EightyOneCharacters", std::string(81, 'x'), std::string(77, 'x') + "..."},
        Shown{"HugeText", std::string(1'000'000, 'y'), std::string(77, 'y') + "..."},
        // An escape is never cut in two, and counts for the characters it shows.
        Shown{"EscapesAtTheCut", std::string(76, 'z') + "\n\n\n", std::string(76, 'z') + "..."},
        Shown{"EscapesThatFit", std::string(72, 'z') + "\n\n", std::string(72, 'z') + "\\n\\n"}),
    [](const testing::TestParamInfo<Shown>& info) { return std::string(info.param.name); });

TEST(MessageText, TakesTheLengthItIsGiven) {
    EXPECT_EQ(messageText("abcdefghij", 8), "abcde...");
    EXPECT_EQ(messageText("abcdefgh", 8), "abcdefgh");
}

} // namespace
} // namespace zq
