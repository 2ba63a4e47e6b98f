#include "platform/web/WebKeyMap.h"

#include "platform/Cp437.h"

#include <array>

namespace zq {
namespace {

struct NamedKey {
    std::string_view name;
    int scanCode;
};

// The keypad without Num Lock already arrives under these names, as the
// cursor block, which is what it was on the PC. F1 to F8 and Tab stay the
// page's (help, reload, moving the focus): the program acts on none of them.
constexpr std::array<NamedKey, 10> extendedKeys = {{
    {"Home", scan::home},
    {"ArrowUp", scan::up},
    {"PageUp", scan::pageUp},
    {"ArrowLeft", scan::left},
    {"ArrowRight", scan::right},
    {"End", scan::end},
    {"ArrowDown", scan::down},
    {"PageDown", scan::pageDown},
    {"Insert", scan::insert},
    {"Delete", scan::del},
}};

struct ControlKey {
    std::string_view name;
    char code;
};

constexpr std::array<ControlKey, 3> controlKeys = {{
    {"Enter", '\r'},
    {"Backspace", '\b'},
    {"Escape", '\x1b'},
}};

std::optional<KeyEvent> printableKey(std::string_view utf8) {
    const auto characters = decodeUtf8(utf8);
    if (!characters || characters->size() != 1) {
        return std::nullopt;
    }
    const auto code = unicodeToCp437(characters->front());
    // Codes below the blank are control keys to the program (8 Backspace,
    // 13 Enter); a typed symbol that the PC shows with such a code is dropped.
    if (!code || *code < 32) {
        return std::nullopt;
    }
    return KeyEvent::key(std::string(1, static_cast<char>(*code)));
}

} // namespace

std::optional<KeyEvent> webKeyEvent(std::string_view domKey, bool repeat) {
    if (domKey == "F9" || domKey == "F10") {
        if (repeat) {
            return std::nullopt;
        }
        return KeyEvent::function(domKey == "F9" ? 9 : 10);
    }
    for (const auto& [name, code] : controlKeys) {
        if (name == domKey) {
            return KeyEvent::key(std::string(1, code));
        }
    }
    for (const auto& [name, scanCode] : extendedKeys) {
        if (name == domKey) {
            return KeyEvent::extended(scanCode);
        }
    }
    return printableKey(domKey);
}

} // namespace zq
