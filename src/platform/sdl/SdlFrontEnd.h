#pragma once
// The window front end: shows the display in a window, reads the keyboard,
// sounds the beep, and sleeps between polls without using the processor.

#include "platform/FrontEnd.h"
#include "platform/ScreenTitle.h"
#include "platform/ShownDisplay.h"
#include "platform/sdl/DisplayConnection.h"
#include "platform/sdl/DisplayUnavailable.h"
#include "platform/sdl/EventWait.h"
#include "platform/sdl/SdlTone.h"
#include "platform/sdl/SdlWindow.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace zq {

class SdlFrontEnd final : public FrontEnd {
  public:
    // A window of 640*scale x 480*scale pixels (without a scale, the largest
    // that fits on the desktop), or the whole screen, showing the picture
    // scaled as asked. Throws DisplayUnavailable when no window can be opened.
    SdlFrontEnd(std::optional<int> scale, bool fullscreen, Scaling scaling = Scaling::Sharp);
    ~SdlFrontEnd() override;
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    void present(const Display& display) override;
    // Takes in the window's pending events first, without waiting.
    std::optional<KeyEvent> takeKey() override;
    void waitUntil(Clock::time_point deadline, bool wakeOnInput) override;
    // Sleeps until the next key or close of the window, waking only to blink
    // the cursor or to draw what the window asks for.
    void waitForInput(Clock::duration) override;
    bool takesEveryPoll() const override { return false; }
    Clock::time_point now() override { return Clock::now(); }
    // The tone, and the flash around the picture for those who cannot hear it.
    void beep() override;
    // The title bar names the current screen's keys after the program's name.
    void screenChanged(const ScreenNotes& notes) override;

    // The window itself, for tests that look at it from outside.
    SDL_Window* window() const { return window_.handle(); }
    // What the window did otherwise than asked, in one line; empty when nothing.
    const std::string& notice() const { return window_.notice(); }

  private:
    void handle(const SDL_Event& event);
    // Handles every pending event; whether there was any. Throws DisplayLost
    // once the connection to the display has broken.
    bool drainEvents();
    void throwIfLost() const;
    // Draws what changed since the frame was last drawn: areas of the picture,
    // the cursor's blink phase, or the whole window after it changed.
    void refresh();

    SdlWindow window_;
    // Made after the window and gone before it, which closes the connection.
    DisplayConnection connection_;
    EventWait events_;
    SdlTone tone_;
    std::deque<KeyEvent> keys_;
    ShownDisplay shown_;
    std::vector<std::uint32_t> frame_;
    std::string title_ = programName;
    bool bellDrawn_ = false;
};

} // namespace zq
