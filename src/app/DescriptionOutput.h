#pragma once

#include "platform/FrontEnd.h"

#include <iosfwd>
#include <string>

namespace zq {

// A front end that passes everything on to the one it wraps and writes each
// new description of the screen as a line on a stream (--describe), so that a
// terminal's screen reader or a speech program can follow the pupil.
class DescribingFrontEnd final : public FrontEnd {
  public:
    DescribingFrontEnd(FrontEnd& shown, std::ostream& out) : shown_(shown), out_(out) {}

    void present(const Display& display) override { shown_.present(display); }
    std::optional<KeyEvent> takeKey() override { return shown_.takeKey(); }
    void waitUntil(Clock::time_point deadline, bool wakeOnInput) override {
        shown_.waitUntil(deadline, wakeOnInput);
    }
    Clock::time_point now() override { return shown_.now(); }
    void beep() override { shown_.beep(); }
    void screenChanged(const ScreenNotes& notes) override;

  private:
    FrontEnd& shown_;
    std::ostream& out_;
    std::string last_;
};

} // namespace zq
