#include "feedback/VerdictWords.h"

namespace zq {

std::string balanceWords(const BalanceGeometry& balance) {
    // Rows grow downwards: the lower end is the one with the larger row.
    if (balance.y2 > balance.y1) {
        return "La balança s'inclina cap a la dreta";
    }
    if (balance.y1 > balance.y2) {
        return "La balança s'inclina cap a l'esquerra";
    }
    return "La balança està equilibrada";
}

std::string hatchingWords() {
    return "Les àrees a l'esquerra i a la dreta de la fletxa estan ratllades";
}

std::string vesselWords(const MedianLevels& levels) {
    if (levels.leftLevel > levels.rightLevel) {
        return "El recipient de l'esquerra és més alt";
    }
    if (levels.rightLevel > levels.leftLevel) {
        return "El recipient de la dreta és més alt";
    }
    return "Els dos recipients tenen el mateix nivell";
}

} // namespace zq
