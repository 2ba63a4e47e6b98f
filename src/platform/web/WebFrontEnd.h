#pragma once
// The browser front end: shows the display in the page's canvas, reads the
// page's keyboard and its on-screen keys, sounds the beep through the page's
// audio and flashes the frame around the canvas with it, hands the page the
// screen's keys and words, and gives the browser control whenever the program
// waits.

#include "platform/FrameScaler.h"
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
    // The page's on-screen keys, its live description and its table follow
    // the notes.
    void screenChanged(const ScreenNotes& notes) override;

    // Paints the last picture at once and lets go of the display, which ends
    // with the program.
    void presentLast(const Display& display) override;
    // Tells the page that the program has ended; returns when the pupil starts
    // it again.
    void waitForRestart();

  private:
    // Paints the canvas now if the picture, the cursor's blink phase, or the
    // size or scaling the page wants changed, and tells the page when the
    // bell's flash begins or ends.
    void refresh();
    // Sends the pixels of the canvas that show the changed area of the frame
    // (all of them when whole).
    void show(FrameArea changed, bool whole);
    // Tells the page where the cursor is and how its pixels look lit; the
    // page blinks it over the canvas, which holds the picture without it.
    void showCursor();

    // The display the program shows, until it ends.
    const Display* display_ = nullptr;
    ShownDisplay shown_{CursorBlink::ByOutput};
    std::vector<std::uint32_t> frame_ = std::vector<std::uint32_t>(canvasFramePixels);
    // The picture at the canvas's size in the screen's pixels, scaled as the
    // page wants it: the browser then shows each of its pixels as it is.
    FrameScaler scaler_;
    std::vector<std::uint32_t> scaled_;
    // The cursor's scaled pixels, lit, and the blink start the page last had.
    std::vector<std::uint32_t> cursorPixels_;
    std::optional<Clock::time_point> blinkSent_;
    bool bellShown_ = false;
    // The table the page last had.
    std::optional<std::string> tableSent_; // the lines of the table the page shows
};

} // namespace zq
