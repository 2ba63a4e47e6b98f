#include "platform/sdl/SdlKeyMap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zq {
namespace {

struct KeyDownCase {
    const char* name;
    SDL_Keycode key;
    std::uint16_t modifiers;
    bool repeat;
    std::optional<KeyEvent> expected;
    bool toggleFullscreen;
};

const KeyDownCase keyDownCases[] = {
    {"Enter", SDLK_RETURN, 0, false, KeyEvent::key("\r"), false},
    {"KeypadEnter", SDLK_KP_ENTER, 0, false, KeyEvent::key("\r"), false},
    {"Backspace", SDLK_BACKSPACE, 0, false, KeyEvent::key("\b"), false},
    {"Esc", SDLK_ESCAPE, 0, false, KeyEvent::key("\x1b"), false},
    {"Tab", SDLK_TAB, 0, false, KeyEvent::key("\t"), false},
    {"Home", SDLK_HOME, 0, false, KeyEvent::extended(71), false},
    {"Up", SDLK_UP, 0, false, KeyEvent::extended(72), false},
    {"PgUp", SDLK_PAGEUP, 0, false, KeyEvent::extended(73), false},
    {"Left", SDLK_LEFT, 0, false, KeyEvent::extended(75), false},
    {"Right", SDLK_RIGHT, 0, false, KeyEvent::extended(77), false},
    {"End", SDLK_END, 0, false, KeyEvent::extended(79), false},
    {"Down", SDLK_DOWN, 0, false, KeyEvent::extended(80), false},
    {"PgDn", SDLK_PAGEDOWN, 0, false, KeyEvent::extended(81), false},
    {"Ins", SDLK_INSERT, 0, false, KeyEvent::extended(82), false},
    {"Del", SDLK_DELETE, 0, false, KeyEvent::extended(83), false},
    {"F1", SDLK_F1, 0, false, KeyEvent::extended(59), false},
    {"F5", SDLK_F5, 0, false, KeyEvent::extended(63), false},
    {"F8", SDLK_F8, 0, false, KeyEvent::extended(66), false},
    {"F12", SDLK_F12, 0, false, KeyEvent::extended(134), false},
    {"F9", SDLK_F9, 0, false, KeyEvent::function(9), false},
    {"F10", SDLK_F10, 0, false, KeyEvent::function(10), false},
    {"HeldLeftRepeats", SDLK_LEFT, 0, true, KeyEvent::extended(75), false},
    {"HeldBackspaceRepeats", SDLK_BACKSPACE, 0, true, KeyEvent::key("\b"), false},
    {"HeldF9SendsOneEvent", SDLK_F9, 0, true, std::nullopt, false},
    {"HeldF10SendsOneEvent", SDLK_F10, 0, true, std::nullopt, false},
    {"F11", SDLK_F11, 0, false, std::nullopt, true},
    {"AltEnter", SDLK_RETURN, KMOD_LALT, false, std::nullopt, true},
    {"HeldF11TogglesOnce", SDLK_F11, 0, true, std::nullopt, false},
    // Printable keys come as text input only, never also as a key-down.
    {"Letter", SDLK_a, 0, false, std::nullopt, false},
    {"Space", SDLK_SPACE, 0, false, std::nullopt, false},
    {"Digit", SDLK_3, 0, false, std::nullopt, false},
    {"KeypadHomeWithoutNumLock", SDLK_KP_7, 0, false, KeyEvent::extended(71), false},
    {"KeypadLeftWithoutNumLock", SDLK_KP_4, 0, false, KeyEvent::extended(75), false},
    {"KeypadDigitWithNumLockIsText", SDLK_KP_4, KMOD_NUM, false, std::nullopt, false},
};

class KeyDownMapping : public ::testing::TestWithParam<KeyDownCase> {};

TEST_P(KeyDownMapping, GivesThePcKey) {
    const KeyDownCase& c = GetParam();
    const KeyDownAction action = keyDownAction(c.key, c.modifiers, c.repeat);
    EXPECT_EQ(action.key, c.expected);
    EXPECT_EQ(action.toggleFullscreen, c.toggleFullscreen);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDownMapping, ::testing::ValuesIn(keyDownCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> textsOf(const std::vector<KeyEvent>& keys) {
    std::vector<std::string> texts;
    for (const KeyEvent& key : keys) {
        EXPECT_EQ(key.kind, KeyEvent::Kind::Key);
        texts.push_back(key.text);
    }
    return texts;
}

struct TextCase {
    const char* utf8;
    std::vector<std::string> keys;
};

TEST(TextInputMapping, GivesOneCp437KeyPerShowableCharacter) {
    const TextCase cases[] = {
        {"a", {"a"}},
        {" ", {" "}},
        {"7", {"7"}},
        {"\xC3\xA7", {"\x87"}}, // ç
        {"\xC3\xA0", {"\x85"}}, // à
        {"\xC3\x87", {"\x80"}}, // Ç
        {"\xC2\xB7", {"\xFA"}}, // the Catalan middle dot
        {"a\xC3\xA7"
         "b",
         {"a", "\x87", "b"}},
        {"\xE2\x82\xAC", {}}, // € has no code on the PC
        {"\xE2\x98\xBA", {}}, // ☺ shows as code 1, a control key to the program
        {"\xE2\x99\xAA", {}}, // ♪ would be code 13, Enter
        {"\xFF", {}},         // not UTF-8
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(textsOf(keysFromText(c.utf8)), c.keys) << "text " << c.utf8;
    }
}

} // namespace
} // namespace zq
