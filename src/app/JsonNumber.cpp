#include "app/JsonNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zq {

nlohmann::json jsonNumber(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    if (value == std::floor(value) && std::fabs(value) < 1e9f) {
        return static_cast<long long>(value);
    }
    // Through the float's own shortest text, so 7.428571f shows as 7.428571.
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::stod(std::string(text, ec == std::errc{} ? end : text));
}

} // namespace zq
