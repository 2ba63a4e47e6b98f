#include "platform/sdl/SdlKeyMap.h"

#include "platform/Cp437.h"

#include <array>
#include <utility>

namespace zq {
namespace {

struct ExtendedKey {
    SDL_Keycode key;
    int scanCode;
};

constexpr std::array<ExtendedKey, 19> extendedKeys = {{
    {SDLK_HOME, scan::home},     {SDLK_UP, scan::up},
    {SDLK_PAGEUP, scan::pageUp}, {SDLK_LEFT, scan::left},
    {SDLK_RIGHT, scan::right},   {SDLK_END, scan::end},
    {SDLK_DOWN, scan::down},     {SDLK_PAGEDOWN, scan::pageDown},
    {SDLK_INSERT, scan::insert}, {SDLK_DELETE, scan::del},
    {SDLK_F1, scan::f1},         {SDLK_F2, scan::f1 + 1},
    {SDLK_F3, scan::f1 + 2},     {SDLK_F4, scan::f1 + 3},
    {SDLK_F5, scan::f1 + 4},     {SDLK_F6, scan::f1 + 5},
    {SDLK_F7, scan::f1 + 6},     {SDLK_F8, scan::f1 + 7},
    {SDLK_F12, scan::f12},
}};

// The numeric keypad without Num Lock is the cursor block, as on the PC; with
// Num Lock its digits arrive as text.
constexpr std::array<ExtendedKey, 10> keypadKeys = {{
    {SDLK_KP_7, scan::home},
    {SDLK_KP_8, scan::up},
    {SDLK_KP_9, scan::pageUp},
    {SDLK_KP_4, scan::left},
    {SDLK_KP_6, scan::right},
    {SDLK_KP_1, scan::end},
    {SDLK_KP_2, scan::down},
    {SDLK_KP_3, scan::pageDown},
    {SDLK_KP_0, scan::insert},
    {SDLK_KP_PERIOD, scan::del},
}};

std::optional<KeyEvent> plainKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyEvent::key("\r");
    case SDLK_BACKSPACE:
        return KeyEvent::key("\b");
    case SDLK_ESCAPE:
        return KeyEvent::key("\x1b");
    case SDLK_TAB:
        return KeyEvent::key("\t");
    default:
        return std::nullopt;
    }
}

std::optional<KeyEvent> extendedKey(SDL_Keycode key, std::uint16_t modifiers) {
    for (const auto& [code, scanCode] : extendedKeys) {
        if (code == key) {
            return KeyEvent::extended(scanCode);
        }
    }
    if ((modifiers & KMOD_NUM) == 0) {
        for (const auto& [code, scanCode] : keypadKeys) {
            if (code == key) {
                return KeyEvent::extended(scanCode);
            }
        }
    }
    return std::nullopt;
}

} // namespace

KeyDownAction keyDownAction(SDL_Keycode key, std::uint16_t modifiers, bool repeat) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        return {std::nullopt, !repeat};
    }
    if (key == SDLK_F9 || key == SDLK_F10) {
        if (repeat) {
            return {};
        }
        return {KeyEvent::function(key == SDLK_F9 ? 9 : 10), false};
    }
    if (auto plain = plainKey(key)) {
        return {std::move(plain), false};
    }
    return {extendedKey(key, modifiers), false};
}

std::vector<KeyEvent> keysFromText(std::string_view utf8) {
    std::vector<KeyEvent> keys;
    const auto characters = decodeUtf8(utf8);
    if (!characters) {
        return keys;
    }
    for (const char32_t c : *characters) {
        const auto code = unicodeToCp437(c);
        // Codes below the blank are control keys to the program (8 Backspace,
        // 13 Enter); a typed symbol that the PC shows with such a code is dropped.
        if (code && *code >= 32) {
            keys.push_back(KeyEvent::key(std::string(1, static_cast<char>(*code))));
        }
    }
    return keys;
}

} // namespace zq
