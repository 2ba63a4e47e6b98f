#include "estimate/JudgingSequence.h"

#include "estimate/ArrowAdjust.h"
#include "estimate/ArrowSweep.h"
#include "feedback/BalanceCheck.h"
#include "feedback/MedianCheck.h"

namespace zq {
namespace {

bool checkEstimate(const Estimation& e, float arrowColumn) {
    if (e.target == EstimateTarget::Mean) {
        return checkMeanEstimate(e.machine, e.font, e.arrow, e.table, e.stats.mean, arrowColumn);
    }
    return checkMedianEstimate(e.machine, e.font, e.table, e.tiles, e.chartSave, arrowColumn);
}

} // namespace

void judgeUntilAccepted(const Estimation& estimation, float& arrowColumn) {
    for (;;) {
        const bool accepted = checkEstimate(estimation, arrowColumn);
        estimation.events.estimateChecked(EstimateCheck{estimation.passNumber, estimation.target,
                                                        arrowColumn, estimateValue(arrowColumn),
                                                        estimation.parameterValue, accepted});
        if (accepted) {
            return;
        }
        adjustArrow(estimation.machine, estimation.font, estimation.arrow, arrowColumn);
    }
}

} // namespace zq
