#pragma once
// The records the program shares between its screens, owned by the main cycle
// and handed down by reference.

#include "chart/GlyphFont.h"
#include "feedback/AreaTiles.h"
#include "model/DistributionStats.h"
#include "model/FrequencyTable.h"
#include "model/TargetChoice.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zq {

struct ProgramState {
    GlyphFont font;
    FrequencyTable table;
    std::optional<DistributionStats> stats;
    std::optional<TargetChoice> choice;
    std::optional<int> passNumber;
    std::optional<float> arrowColumn;
    AreaTiles tiles;
};

} // namespace zq
