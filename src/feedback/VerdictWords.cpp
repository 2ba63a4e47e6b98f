#include "feedback/VerdictWords.h"

namespace zq {
namespace {

std::string wordsOf(const LessonSettings& lesson, TextId id) {
    return std::string(lesson.texts().words(id));
}

} // namespace

std::string balanceWords(const LessonSettings& lesson, const BalanceGeometry& balance) {
    // Rows grow downwards: the lower end is the one with the larger row.
    if (balance.y2 > balance.y1) {
        return wordsOf(lesson, TextId::chart_balance_right);
    }
    if (balance.y1 > balance.y2) {
        return wordsOf(lesson, TextId::chart_balance_left);
    }
    return wordsOf(lesson, TextId::chart_balance_level);
}

std::string hatchingWords(const LessonSettings& lesson) {
    return wordsOf(lesson, TextId::chart_hatching);
}

std::string vesselWords(const LessonSettings& lesson, const MedianLevels& levels) {
    if (levels.leftLevel > levels.rightLevel) {
        return wordsOf(lesson, TextId::chart_vessels_left);
    }
    if (levels.rightLevel > levels.leftLevel) {
        return wordsOf(lesson, TextId::chart_vessels_right);
    }
    return wordsOf(lesson, TextId::chart_vessels_level);
}

} // namespace zq
