#include "platform/ScreenTitle.h"

namespace zq {

std::string screenTitle(const ScreenNotes& notes) {
    std::string title = programName;
    if (notes.keys && !notes.keyLegend.empty()) {
        title += " — " + notes.keyLegend;
    }
    return title;
}

} // namespace zq
