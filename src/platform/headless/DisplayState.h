#pragma once

#include "platform/Display.h"

#include <nlohmann/json.hpp>

namespace zq {

// The display's part of the state JSON: mode, border, and for the text screen
// its cursor, text (CP437 shown as UTF-8) and attributes (background then
// foreground, one hex digit each, per cell); those three are null in graphics.
nlohmann::json displayState(const Display& display);

} // namespace zq
