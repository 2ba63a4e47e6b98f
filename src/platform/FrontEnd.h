#pragma once
// The one small interface between the emulated PC and whatever shows it: a
// window, a scripted headless run, a browser page.

#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/KeyEvent.h"
#include "platform/ScreenNotes.h"

#include <chrono>
#include <optional>
#include <stdexcept>

namespace zq {

// The display a front end shows on went away while the program ran (the
// connection to the window system broke); what() says so in one line.
class DisplayLost : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Shows the display as it stands; cheap when nothing changed since the last call.
    virtual void present(const Display& display) = 0;
    // Shows the program's last picture as it ends. The display ends with the
    // program: a front end that keeps it to draw later takes its picture now.
    virtual void presentLast(const Display& display) { present(display); }
    // One keyboard poll: the next key or function-key event, if one is pending.
    // Never waits.
    virtual std::optional<KeyEvent> takeKey() = 0;
    // Sleeps until the deadline, or until an input event arrives when wakeOnInput
    // is set; keeps the picture shown meanwhile.
    virtual void waitUntil(Clock::time_point deadline, bool wakeOnInput) = 0;
    // After a poll that found nothing, when nothing is due until the next key:
    // sleeps until an input event arrives, keeping the picture shown (its
    // cursor blinking) meanwhile. A virtual clock moves on by pollTime, what
    // one turn of a polling loop stands for there.
    virtual void waitForInput(Clock::duration pollTime) { waitUntil(now() + pollTime, true); }
    // Whether each poll must reach takeKey: a key script counts them (idle:N).
    // On the real clock nothing tells a run of paced polls that find nothing
    // from one wait of their whole time, which such a front end takes instead.
    virtual bool takesEveryPoll() const { return true; }
    virtual Clock::time_point now() = 0;
    // A short tone; silent where there is no sound device.
    virtual void beep() = 0;
    // The keys and words of the screen changed (see ScreenNotes); called at a
    // poll of the program's wait, after present. A front end that shows none of
    // it keeps this default.
    virtual void screenChanged(const ScreenNotes& notes) { static_cast<void>(notes); }
};

} // namespace zq
