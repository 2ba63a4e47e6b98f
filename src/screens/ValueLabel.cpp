#include "screens/ValueLabel.h"

#include "platform/NumberFormat.h"

#include <cmath>

namespace zq {

std::string parameterLabel(std::string_view name, float value) {
    const float shown = std::floor(value * 100.0F + 0.5F) / 100.0F;
    const std::string number = numberText(shown);
    return std::string(name) + "=" + number.substr(1);
}

float labelLeft(float column, std::string_view label) {
    return column - 2.5F * static_cast<float>(label.size()) + 2.0F;
}

} // namespace zq
