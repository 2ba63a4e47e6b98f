#pragma once

#include "platform/ScreenNotes.h"

#include <string>

namespace zq {

// A title for the program's window or page: its name, and after a dash what the
// keys of the current screen do, "ZELTORAQUIMBAVEST — Espai: atura la fletxa";
// the name alone while nothing waits.
std::string screenTitle(const ScreenNotes& notes);

inline constexpr const char* programName = "ZELTORAQUIMBAVEST";

} // namespace zq
