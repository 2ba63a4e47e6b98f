#pragma once

#include <string>

namespace zq {

// The readout in words, as the box shows the value under the arrow's tip:
// "Estimació: 6.75".
std::string readoutWords(float arrowColumn);

} // namespace zq
