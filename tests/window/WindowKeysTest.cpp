// Keys typed at the window arrive as the PC's keys; F11 and Alt+Enter switch
// full screen; closing the window is F10.

#include "WindowTestSupport.h"

#include <optional>
#include <utility>
#include <vector>

namespace zq {
namespace {

using namespace std::chrono_literals;

class WindowKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        ZQ_REQUIRE_DISPLAY();
        frontEnd.emplace(1, false);
        frontEnd->present(display);
        test::pump(*frontEnd, 100ms);
        window = std::to_string(test::x11Window(frontEnd->window()));
        ASSERT_EQ(test::runCommand("timeout 5 xdotool windowfocus --sync " + window).status, 0);
        test::pump(*frontEnd, 50ms);
    }

    void type(const std::string& keys) {
        ASSERT_EQ(test::runCommand("timeout 5 xdotool key --delay 20 " + keys).status, 0);
    }

    // Every key that arrives within the time, in order.
    std::vector<KeyEvent> collect(std::size_t expected, std::chrono::milliseconds patience) {
        std::vector<KeyEvent> keys;
        const auto end = frontEnd->now() + patience;
        while (frontEnd->now() < end && keys.size() < expected) {
            frontEnd->waitUntil(std::min(end, frontEnd->now() + 50ms), true);
            while (auto key = frontEnd->takeKey()) {
                keys.push_back(*key);
            }
        }
        // Anything more, such as a key delivered twice, would show here.
        test::pump(*frontEnd, 150ms);
        while (auto key = frontEnd->takeKey()) {
            keys.push_back(*key);
        }
        return keys;
    }

    Display display;
    std::optional<SdlFrontEnd> frontEnd;
    std::string window;
};

TEST_F(WindowKeys, TypedKeysArriveAsThePcKeys) {
    type("a Return BackSpace Left Home F9 F10 space shift+b Escape Tab Delete F1 F12");
    const std::vector<KeyEvent> expected = {
        KeyEvent::key("a"),     KeyEvent::key("\r"),     KeyEvent::key("\b"),
        KeyEvent::extended(75), KeyEvent::extended(71),  KeyEvent::function(9),
        KeyEvent::function(10), KeyEvent::key(" "),      KeyEvent::key("B"),
        KeyEvent::key("\x1b"),  KeyEvent::key("\t"),     KeyEvent::extended(83),
        KeyEvent::extended(59), KeyEvent::extended(134),
    };
    EXPECT_EQ(collect(expected.size(), 3000ms), expected);
}

TEST_F(WindowKeys, CatalanKeyboardTypesCp437Characters) {
    if (!test::spanishLayout(test::runCommand("setxkbmap -query").output)) {
        GTEST_SKIP() << "the display's keyboard is not Spanish or Catalan";
    }
    // ç, à (dead grave, then a), Ç, the middle dot, and € which the PC cannot show.
    type("ccedilla dead_grave a Ccedilla periodcentered EuroSign x");
    const std::vector<KeyEvent> expected = {KeyEvent::key("\x87"), KeyEvent::key("\x85"),
                                            KeyEvent::key("\x80"), KeyEvent::key("\xFA"),
                                            KeyEvent::key("x")};
    EXPECT_EQ(collect(expected.size(), 3000ms), expected);
}

// What `setxkbmap -query` prints: a labelled line each, and the label "rules:"
// alone holds the letters "es", whatever the layout.
TEST(KeyboardLayoutQuery, SpanishOnlyWhenTheLayoutLineSaysSo) {
    const std::pair<const char*, bool> cases[] = {
        {"rules:      evdev\nmodel:      pc105\nlayout:     us\n", false},
        {"rules:      evdev\nmodel:      pc105\nlayout:     es\nvariant:    cat\n", true},
        {"rules:      evdev\nmodel:      pc105\nlayout:     us,es\nvariant:    ,cat\n", true},
        {"rules:      evdev\nlayout:     ee\noptions:    grp:alt_shift_toggle\n", false},
        {"rules:      base\nmodel:      pc105\nlayout:     fr\nvariant:    es\n", false},
        {"", false},
    };
    for (const auto& [query, spanish] : cases) {
        EXPECT_EQ(test::spanishLayout(query), spanish) << query;
    }
}

TEST_F(WindowKeys, HeldKeysRepeat) {
    // Held past the keyboard's repeat delay, each key arrives again and again.
    for (const auto& [name, key] :
         {std::pair{"Left", KeyEvent::extended(75)}, std::pair{"x", KeyEvent::key("x")}}) {
        ASSERT_EQ(test::runCommand(std::string("timeout 5 xdotool keydown ") + name +
                                   "; sleep 1; timeout 5 xdotool keyup " + name)
                      .status,
                  0);
        const std::vector<KeyEvent> keys = collect(100, 300ms);
        EXPECT_GE(keys.size(), 3u) << name;
        for (const KeyEvent& k : keys) {
            EXPECT_EQ(k, key) << name;
        }
    }
}

TEST_F(WindowKeys, FullScreenSwitchesOnF11AndAltEnterAndIsNoKey) {
    const auto fullscreen = [this] {
        return (SDL_GetWindowFlags(frontEnd->window()) & SDL_WINDOW_FULLSCREEN) != 0;
    };
    ASSERT_FALSE(fullscreen());
    type("F11");
    EXPECT_TRUE(collect(0, 300ms).empty());
    EXPECT_TRUE(fullscreen());
    type("alt+Return");
    EXPECT_TRUE(collect(0, 300ms).empty());
    EXPECT_FALSE(fullscreen());
}

TEST_F(WindowKeys, ClosingTheWindowIsF10AheadOfTypedKeys) {
    type("a b");
    test::pump(*frontEnd, 200ms);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    const std::vector<KeyEvent> expected = {KeyEvent::function(10), KeyEvent::key("a"),
                                            KeyEvent::key("b")};
    EXPECT_EQ(collect(expected.size(), 1000ms), expected);
}

} // namespace
} // namespace zq
