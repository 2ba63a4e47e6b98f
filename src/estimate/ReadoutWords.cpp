#include "estimate/ReadoutWords.h"

#include "estimate/ArrowSweep.h"

namespace zq {

std::string readoutWords(float arrowColumn) {
    return "Estimació: " + estimateText(estimateValue(arrowColumn));
}

} // namespace zq
