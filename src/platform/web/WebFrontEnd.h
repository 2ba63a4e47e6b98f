#pragma once
// The browser front end: shows the display in the page's canvas, reads the
// page's keyboard, sounds the beep through the page's audio, and gives the
// browser control whenever the program waits.

#include "platform/FrontEnd.h"
#include "platform/ShownDisplay.h"
#include "platform/web/WebScreen.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zq {

class WebFrontEnd final : public FrontEnd {
  public:
    // Notes the display; the canvas is painted when the program next waits,
    // which is the first moment the browser could show it anyway.
    void present(const Display& display) override;
    std::optional<KeyEvent> takeKey() override;
    void waitUntil(Clock::time_point deadline, bool wakeOnInput) override;
    // Gives the browser control until the next key, taking it back only to
    // blink the cursor or to paint what the page asks for.
    void waitForInput(Clock::duration) override;
    bool takesEveryPoll() const override { return false; }
    Clock::time_point now() override { return Clock::now(); }
    void beep() override;

    // Paints the last picture at once and lets go of the display, which ends
    // with the program.
    void presentLast(const Display& display) override;
    // Tells the page that the program has ended; returns when the pupil starts
    // it again.
    void waitForRestart();

  private:
    // Paints the canvas now if the picture or the cursor's blink phase changed.
    void refresh();

    // The display the program shows, until it ends.
    const Display* display_ = nullptr;
    ShownDisplay shown_;
    std::vector<std::uint32_t> frame_ = std::vector<std::uint32_t>(canvasFramePixels);
};

} // namespace zq
