#include "estimate/JudgingSequence.h"

#include "estimate/ArrowAdjust.h"
#include "estimate/ArrowSweep.h"
#include "feedback/BalanceCheck.h"
#include "feedback/MedianCheck.h"

namespace zq {
namespace {

// The verdict on the estimate, known before anything of it is shown.
bool estimateAccepted(const Estimation& e, float arrowColumn) {
    if (e.target == EstimateTarget::Mean) {
        return balanceGeometry(e.stats.mean, arrowColumn).level();
    }
    return medianAccepted(e.table, arrowColumn);
}

// The balance or the vessels, each stage until the space bar.
void showCheck(const Estimation& e, float arrowColumn) {
    if (e.target == EstimateTarget::Mean) {
        checkMeanEstimate(e.machine, e.lesson, e.font, e.arrow, e.table, e.stats.mean, arrowColumn);
    } else {
        checkMedianEstimate(e.machine, e.lesson, e.font, e.table, e.tiles, e.chartSave,
                            arrowColumn);
    }
}

} // namespace

void judgeUntilAccepted(const Estimation& estimation, float& arrowColumn) {
    for (;;) {
        // The check is reported before its illustration, so that F9, F10 or a
        // program ended during the pauses that follow never loses it.
        const bool accepted = estimateAccepted(estimation, arrowColumn);
        estimation.events.estimateChecked(EstimateCheck{estimation.passNumber, estimation.target,
                                                        arrowColumn, estimateValue(arrowColumn),
                                                        estimation.parameterValue, accepted});
        showCheck(estimation, arrowColumn);
        if (accepted) {
            return;
        }
        adjustArrow(estimation.machine, estimation.lesson, estimation.font, estimation.arrow,
                    arrowColumn);
    }
}

} // namespace zq
