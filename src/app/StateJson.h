#pragma once

#include "app/ProgramState.h"
#include "platform/Machine.h"

#include <string>

namespace zq {

// The state JSON of a headless run: the display and the shared records, with
// null for what has no value yet.
std::string programStateJson(const ProgramState& state, const Machine& machine);

} // namespace zq
