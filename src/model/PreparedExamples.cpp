#include "model/PreparedExamples.h"

#include <stdexcept>

namespace zq {

FrequencyTable loadExample(int n) {
    if (n < 1 || n > exampleCount) {
        throw std::out_of_range("there are fourteen examples, 1 to 14");
    }
    return FrequencyTable{preparedExamples[static_cast<std::size_t>(n - 1)]};
}

} // namespace zq
