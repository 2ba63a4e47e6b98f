#pragma once
// A fault of the program itself, never of its user's input: a text that would
// run off its row, a cursor or cell outside the screen. launch() reports it on
// standard error and ends with status 4, so that it is seen and never taken
// for a picture that merely looks odd.

#include <stdexcept>

namespace zq {

class InternalError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

} // namespace zq
