#pragma once

#include <array>
#include <cstdint>

namespace zq {

// The image of the chart area (chartArea: (0,0)-(319,144)), kept while an
// illustration or a menu covers it.
using ChartSaveBuffer = std::array<std::uint8_t, 12004>;

} // namespace zq
