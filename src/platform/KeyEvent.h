#pragma once

#include <string>

namespace zq {

// What one keyboard poll can find: a key, as the text readKey returns for it
// (one character, or a zero and the scan code for an extended key), a press
// of F9 or F10, which the program treats as events rather than keys, or a
// wake that brings no key (the page's language changed): that poll finds
// nothing, and the screen waiting looks again at what it waits for.
struct KeyEvent {
    enum class Kind { Key, FunctionKey, Wake };
    Kind kind = Kind::Key;
    std::string text;
    int functionKey = 0;

    static KeyEvent key(std::string text) { return {Kind::Key, std::move(text), 0}; }
    static KeyEvent extended(int scanCode) {
        return {Kind::Key, std::string{'\0', static_cast<char>(scanCode)}, 0};
    }
    static KeyEvent function(int n) { return {Kind::FunctionKey, {}, n}; }
    static KeyEvent wake() { return {Kind::Wake, {}, 0}; }
    bool operator==(const KeyEvent&) const = default;
};

// Scan codes of the extended keys.
namespace scan {
inline constexpr int home = 71, up = 72, pageUp = 73, left = 75, right = 77, end = 79, down = 80,
                     pageDown = 81, insert = 82, del = 83, f1 = 59, f11 = 133, f12 = 134;
} // namespace scan

} // namespace zq
