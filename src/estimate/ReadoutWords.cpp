#include "estimate/ReadoutWords.h"

#include "estimate/ArrowSweep.h"
#include "model/DistributionStats.h"

namespace zq {

std::string readoutWords(float arrowColumn) {
    return "Estimació: " + estimateText(estimateValue(arrowColumn));
}

} // namespace zq
