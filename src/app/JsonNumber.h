#pragma once
// How the program's numbers are written in its JSON: the event log's lines and
// the state snapshots show a value the same way.

#include <nlohmann/json.hpp>

namespace zq {

// A float as JSON: whole values as integers, others in their shortest form;
// null for a value that is not finite.
nlohmann::json jsonNumber(float value);

} // namespace zq
