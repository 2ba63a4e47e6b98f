#pragma once

#include <nlohmann/json.hpp>

namespace zq {

// A float as JSON: whole values as integers, others in their shortest form.
nlohmann::json jsonNumber(float value);

} // namespace zq
