#include "platform/headless/KeyScript.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

KeyEvent key(std::string text) {
    return KeyEvent::key(std::move(text));
}

struct TokenCase {
    const char* token;
    ScriptItem item;
};

class KeyScriptToken : public testing::TestWithParam<TokenCase> {};

TEST_P(KeyScriptToken, ParsesToItsKey) {
    const auto items = parseKeyScript(GetParam().token, "test");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyScriptToken,
    testing::Values(
        TokenCase{"3", key("3")}, TokenCase{"S", key("S")}, TokenCase{"s", key("s")},
        TokenCase{".", key(".")}, TokenCase{"space", key(" ")}, TokenCase{"SPACE", key(" ")},
        TokenCase{"enter", key("\r")}, TokenCase{"backspace", key("\b")},
        TokenCase{"esc", key("\x1b")}, TokenCase{"tab", key("\t")},
        TokenCase{"left", KeyEvent::extended(75)}, TokenCase{"Right", KeyEvent::extended(77)},
        TokenCase{"up", KeyEvent::extended(72)}, TokenCase{"down", KeyEvent::extended(80)},
        TokenCase{"home", KeyEvent::extended(71)}, TokenCase{"end", KeyEvent::extended(79)},
        TokenCase{"pgup", KeyEvent::extended(73)}, TokenCase{"pgdn", KeyEvent::extended(81)},
        TokenCase{"ins", KeyEvent::extended(82)}, TokenCase{"del", KeyEvent::extended(83)},
        TokenCase{"f1", KeyEvent::extended(59)}, TokenCase{"F8", KeyEvent::extended(66)},
        TokenCase{"f9", KeyEvent::function(9)}, TokenCase{"f10", KeyEvent::function(10)},
        TokenCase{"f11", KeyEvent::extended(133)}, TokenCase{"f12", KeyEvent::extended(134)},
        TokenCase{"\xc3\xa7", key("\x87")}, // ç typed on a Catalan keyboard
        TokenCase{"idle:137", IdlePolls{137}}, TokenCase{"IDLE:0", IdlePolls{0}},
        TokenCase{"idle:1000000000", IdlePolls{1'000'000'000}},
        TokenCase{"snap:out/a.png", SnapshotRequest{"out/a.png"}},
        TokenCase{"state:s.json", StateRequest{"s.json"}}));

TEST(KeyScript, TypeGivesEachCharacterInOrder) {
    const auto items = parseKeyScript("type:7a\xc3\xa0", "test");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], ScriptItem(key("7")));
    EXPECT_EQ(items[1], ScriptItem(key("a")));
    EXPECT_EQ(items[2], ScriptItem(key("\x85"))); // à
}

TEST(KeyScript, WhiteSpaceOfAnyKindSeparatesTokens) {
    const auto items = parseKeyScript("  3\n\tenter\r\n idle:2  ", "test");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], ScriptItem(IdlePolls{2}));
    EXPECT_TRUE(parseKeyScript("", "test").empty());
}

TEST(KeyScript, BadTokensAreNamedWithTheirPlace) {
    for (const char* bad : {"no-such-token", "idle:", "idle:-1", "idle:x", "idle:1x",
                            "idle:1000000001", "idle:99999999999999999999",
                            "snap:", "state:", "type:", "f13", "f0", "f09", "\x01", "\xff", "ab"}) {
        try {
            parseKeyScript(std::string("space ") + bad, "keys.txt");
            ADD_FAILURE() << "accepted " << bad;
        } catch (const KeyScriptError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("keys.txt"), std::string::npos) << what;
            EXPECT_NE(what.find("token 2"), std::string::npos) << what;
            if (bad[0] != '\x01' && bad[0] != '\xff') {
                EXPECT_NE(what.find(bad), std::string::npos) << what;
            }
        }
    }
}

TEST(KeyScript, ATokenOfMoreThan64KiBIsRefusedAndShownCut) {
    const std::string longest = "type:" + std::string(longestScriptToken - 5, 'a');
    EXPECT_EQ(parseKeyScript(longest, "test").size(), longestScriptToken - 5);
    try {
        parseKeyScript("space " + longest + "a", "keys.txt");
        ADD_FAILURE() << "a token of 64 KiB and one byte was taken";
    } catch (const KeyScriptError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("token 2"), std::string::npos) << what;
        EXPECT_NE(what.find("64 KiB"), std::string::npos) << what;
        EXPECT_LT(what.size(), 200u) << what;
    }
}

TEST(KeyScript, ErrorsShowTheTokenAndOriginEscaped) {
    try {
        parseKeyScript("\x1b[31m", "keys\x07.txt");
        ADD_FAILURE() << "accepted an escape sequence";
    } catch (const KeyScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "keys\\x07.txt, token 1 \"\\x1b[31m\": unknown key token");
    }
}

TEST(KeyScriptReader, GivesTheItemsOneAtATimeAndSaysWhenItIsDone) {
    KeyScriptReader reader("type:ab idle:3\n state:s.json  ", "test");
    EXPECT_FALSE(reader.finished());
    EXPECT_EQ(reader.next(), ScriptItem(key("a")));
    EXPECT_EQ(reader.tokenNumber(), 1);
    EXPECT_FALSE(reader.finished()) << "the b is still to come";
    EXPECT_EQ(reader.next(), ScriptItem(key("b")));
    EXPECT_EQ(reader.next(), ScriptItem(IdlePolls{3}));
    EXPECT_EQ(reader.token(), "idle:3");
    EXPECT_FALSE(reader.finished());
    EXPECT_EQ(reader.next(), ScriptItem(StateRequest{"s.json"}));
    EXPECT_TRUE(reader.finished()) << "only blanks are left";
    EXPECT_EQ(reader.next(), std::nullopt);
}

TEST(KeyScriptReader, ABadTokenIsFoundWhenTheReaderReachesIt) {
    KeyScriptReader reader = KeyScriptReader::over("f10 nothing", "test");
    EXPECT_EQ(reader.next(), ScriptItem(KeyEvent::function(10)));
    EXPECT_THROW(reader.next(), KeyScriptError);
}

TEST(KeyScriptReader, KeepsItsPlaceWhenMoved) {
    // A short text lives inside the string itself; the reader's places must
    // follow it when the reader is moved.
    KeyScriptReader first("a b", "test");
    EXPECT_EQ(first.next(), ScriptItem(key("a")));
    KeyScriptReader moved = std::move(first);
    EXPECT_EQ(moved.next(), ScriptItem(key("b")));
    EXPECT_EQ(moved.token(), "b");
    EXPECT_TRUE(moved.finished());
}

} // namespace
} // namespace zq
