#include "app/DescriptionOutput.h"

#include <ostream>

namespace zq {

void DescriptionOutput::operator()(const ScreenNotes& notes) {
    // A blank screen has nothing to say; the same words again, after one, are
    // a new screen and are said again.
    if (notes.description != last_ && !notes.description.empty()) {
        // At once, line by line: whoever listens follows the pupil as they go.
        out_ << notes.description << '\n' << std::flush;
    }
    last_ = notes.description;
}

} // namespace zq
