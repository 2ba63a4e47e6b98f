#include "estimate/ReadoutWords.h"

#include "estimate/ArrowSweep.h"
#include "model/DistributionStats.h"

namespace zq {

std::string readoutWords(const LessonSettings& lesson, float arrowColumn) {
    return fillIn(lesson.texts().words(TextId::chart_readout),
                  {{"value", estimateText(estimateValue(arrowColumn))}});
}

} // namespace zq
