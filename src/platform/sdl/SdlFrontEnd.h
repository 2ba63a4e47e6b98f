#pragma once
// The window front end: shows the display in a window, reads the keyboard,
// sounds the beep, and sleeps between polls without using the processor.

#include "platform/FrontEnd.h"
#include "platform/ScreenTitle.h"
#include "platform/VisualBell.h"
#include "platform/sdl/EventWait.h"
#include "platform/sdl/ScreenImage.h"
#include "platform/sdl/SdlTone.h"
#include "platform/sdl/SdlWindow.h"

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

union SDL_Event;

namespace zq {

// There is no display to open a window on; what() says so in one line and
// points to the headless mode.
class DisplayUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SdlFrontEnd final : public FrontEnd {
  public:
    // A window of 640*scale x 480*scale pixels, or the whole screen. Throws
    // DisplayUnavailable when no window can be opened.
    SdlFrontEnd(int scale, bool fullscreen);

    void present(const Display& display) override;
    // Takes in the window's pending events first, without waiting.
    std::optional<KeyEvent> takeKey() override;
    void waitUntil(Clock::time_point deadline, bool wakeOnInput) override;
    Clock::time_point now() override { return Clock::now(); }
    // The tone, and the flash around the picture for those who cannot hear it.
    void beep() override;
    // The title bar names the current screen's keys after the program's name.
    void screenChanged(const ScreenNotes& notes) override;

    // The window itself, for tests that look at it from outside.
    SDL_Window* window() const { return window_.handle(); }

  private:
    void handle(const SDL_Event& event);
    // Handles every pending event; whether there was any.
    bool drainEvents();
    bool cursorShownAt(Clock::time_point t) const;
    // The earliest of the deadline, the cursor's next blink and the bell's next change.
    Clock::time_point nextWake(Clock::time_point deadline, Clock::time_point now) const;
    // Draws what changed since the frame was last drawn: areas of the picture,
    // the cursor's blink phase, or the whole window after it changed.
    void refresh();

    SdlWindow window_;
    EventWait events_;
    SdlTone tone_;
    VisualBell bell_;
    bool bellDrawn_ = false;
    std::deque<KeyEvent> keys_;
    ScreenImage image_;
    std::vector<std::uint32_t> frame_;
    // Areas of the picture changed since the frame was last drawn.
    std::vector<FrameArea> changed_;
    const Display* shownDisplay_ = nullptr;
    std::optional<std::uint64_t> shownGeneration_;
    bool imageCaptured_ = false;
    bool redrawNeeded_ = true;
    bool cursorDrawn_ = false;
    Clock::time_point blinkOrigin_ = Clock::now();
    std::string title_ = programName;
};

} // namespace zq
