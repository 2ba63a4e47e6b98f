#pragma once
// The browser front end: shows the display in the page's canvas, reads the
// page's keyboard and its on-screen keys, sounds the beep through the page's
// audio and flashes the frame around the canvas with it, hands the page the
// screen's keys and words, and gives the browser control whenever the program
// waits.

#include "platform/FrontEnd.h"
#include "platform/VisualBell.h"
#include "platform/web/WebScreen.h"

#include <array>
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
    Clock::time_point now() override { return Clock::now(); }
    void beep() override;
    // The page's on-screen keys and its live description follow the notes.
    void screenChanged(const ScreenNotes& notes) override;

    // At the end of the program: paints its last picture and lets go of its
    // display, which ends with it.
    void showFinalPicture(const Display& display);
    // Tells the page that the program has ended; returns when the pupil starts
    // it again.
    void waitForRestart();

  private:
    // Paints the canvas now if the picture or the cursor's blink phase
    // changed, and tells the page when the bell's flash begins or ends.
    void refresh();
    // The earliest of the deadline, the cursor's next blink and the bell's next change.
    Clock::time_point nextWake(Clock::time_point deadline, Clock::time_point now) const;

    const Display* display_ = nullptr;
    std::optional<std::uint64_t> shownGeneration_;
    WebPicture picture_;
    std::vector<std::uint32_t> frame_ = std::vector<std::uint32_t>(canvasFramePixels);
    bool pictureTaken_ = false;
    bool cursorDrawn_ = false;
    bool redrawNeeded_ = true;
    Clock::time_point blinkOrigin_ = Clock::now();
    VisualBell bell_;
    bool bellShown_ = false;
};

} // namespace zq
