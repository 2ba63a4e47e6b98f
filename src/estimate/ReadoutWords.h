#pragma once

#include "texts/LessonSettings.h"

#include <string>

namespace zq {

// The readout in words, as the box shows the value under the arrow's tip, its
// decimal point included: "Estimació: 6.75".
std::string readoutWords(const LessonSettings& lesson, float arrowColumn);

} // namespace zq
