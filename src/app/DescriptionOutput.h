#pragma once

#include "platform/ScreenNotes.h"

#include <iosfwd>
#include <string>

namespace zq {

// Writes each new description of the screen as a line on a stream
// (--describe), so that a terminal's screen reader or a speech program can
// follow the pupil, whatever front end shows the screen.
class DescriptionOutput {
  public:
    explicit DescriptionOutput(std::ostream& out) : out_(out) {}

    void operator()(const ScreenNotes& notes);

  private:
    std::ostream& out_;
    std::string last_;
};

} // namespace zq
