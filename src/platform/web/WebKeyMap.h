#pragma once
// The page's keyboard events as the keys of the PC keyboard.

#include "platform/KeyEvent.h"

#include <optional>
#include <string_view>

namespace zq {

// The key for a keydown event's `key` value (the DOM name of a named key, or
// the UTF-8 text of a printable one), or nothing for a key the program has no
// use for. A held-down F9 or F10 acts once: the repeats give nothing.
std::optional<KeyEvent> webKeyEvent(std::string_view domKey, bool repeat);

} // namespace zq
