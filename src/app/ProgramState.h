#pragma once
// The records the program shares between its screens, owned by the main cycle
// and handed down by reference.

#include "chart/ArrowSprite.h"
#include "chart/ChartSaveBuffer.h"
#include "chart/GlyphFont.h"
#include "feedback/AreaTiles.h"
#include "model/DistributionStats.h"
#include "model/FrequencyTable.h"
#include "model/TargetChoice.h"
#include "texts/LessonSettings.h"

#include <optional>
#include <string>

namespace zq {

struct ProgramState {
    LessonSettings lesson;
    GlyphFont font;
    AreaTiles tiles;
    FrequencyTable table;
    // The case's example's name, when it comes from the lesson's own set.
    std::optional<std::string> exampleName;
    std::optional<DistributionStats> stats;
    std::optional<TargetChoice> choice;
    std::optional<int> passNumber;
    std::optional<float> arrowColumn;
    ArrowSprite arrow;
    ChartSaveBuffer chartSave{};
};

} // namespace zq
