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

} // namespace
} // namespace zq
