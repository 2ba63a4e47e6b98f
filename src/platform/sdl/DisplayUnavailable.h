#pragma once

#include <stdexcept>

namespace zq {

// There is no display to open a window on; what() says so in one line and
// points to the headless mode.
class DisplayUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace zq
