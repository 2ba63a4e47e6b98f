#pragma once
// What a front end that draws the display itself (the window, the page) has
// shown of it, and what it has to draw next: the areas of the picture that
// changed, the cursor's blink, or everything after its output was lost. Both
// keep one, and wait the same way, so the old display's rules hold in each.

#include "platform/Display.h"
#include "platform/DisplayOverlay.h"
#include "platform/FrontEnd.h"
#include "platform/ScreenImage.h"
#include "platform/VisualBell.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zq {

// What to draw of the frame.
struct FrameUpdate {
    bool whole = false;           // the whole frame, and the border around it
    std::vector<FrameArea> areas; // otherwise only these areas
    bool cursorOn = false;        // the blink phase to draw the cursor in
};

// Who blinks the cursor: the front end, drawing it into the frame at each
// blink and waking for that; or the output itself (the page, by an animation of
// its own), which is shown where the cursor is and when its blink starts.
enum class CursorBlink { Drawn, ByOutput };

class ShownDisplay {
  public:
    explicit ShownDisplay(CursorBlink blink = CursorBlink::Drawn) : blink_(blink) {}

    // Takes in the display when it is another one or has changed since it was
    // last taken in; cheap otherwise.
    void take(const Display& display, Clock::time_point now);
    // Everything is to be drawn again: the output was exposed, resized or lost.
    void redrawAll() { redrawNeeded_ = true; }
    // What is to be drawn at this moment; nothing when what is shown is up to
    // date. Once returned it counts as drawn.
    std::optional<FrameUpdate> update(Clock::time_point now);

    const ScreenImage& image() const { return image_; }
    // Whether the cursor is to be drawn into the frame at that moment: one is
    // on the screen, its blink is in the shown half, and the front end blinks it.
    bool cursorOn(Clock::time_point now) const;
    // When the cursor's blink last started: it shows for a half period from then.
    Clock::time_point blinkOrigin() const { return blinkOrigin_; }
    // The next moment the cursor appears or disappears.
    Clock::time_point nextBlink(Clock::time_point now) const;
    // A beep at that moment: the surround of the picture flashes with it.
    void ringBell(Clock::time_point now) { bell_.ring(now); }
    // Whether the surround shows the bell's flash at that moment.
    bool bellLit(Clock::time_point now) const { return bell_.lit(now); }
    // When a wait until the deadline wakes first: at the cursor's next blink,
    // while one is on the screen and the front end blinks it, or when the
    // bell's flash begins or ends.
    Clock::time_point wakeTime(Clock::time_point deadline, Clock::time_point now) const;

  private:
    CursorBlink blink_;
    ScreenImage image_;
    // Areas of the picture changed since the frame was last drawn.
    std::vector<FrameArea> changed_;
    // Only compared, never read: the display may have ended since.
    const Display* display_ = nullptr;
    std::optional<std::uint64_t> generation_;
    bool captured_ = false;
    bool redrawNeeded_ = true;
    bool cursorDrawn_ = false;
    Clock::time_point blinkOrigin_ = Clock::now();
    VisualBell bell_;
};

// The wait of a front end that draws the display itself: draw what is due, then
// sleep until the deadline, the cursor's next blink or the bell's next change,
// whichever comes first, and again, until the deadline has passed or, with
// wakeOnInput, a key waits.
// refresh() draws; keyWaiting() says whether a key waits; sleepFor(duration)
// sleeps that long at most, or until an event of the front end, and returns
// false when a signal cut it short: the wait then ends, for the caller to see
// whether the signal asks it to stop.
template <typename Refresh, typename KeyWaiting, typename SleepFor>
void waitShowing(const ShownDisplay& shown, Clock::time_point deadline, bool wakeOnInput,
                 Refresh refresh, KeyWaiting keyWaiting, SleepFor sleepFor) {
    for (;;) {
        refresh();
        if (wakeOnInput && keyWaiting()) {
            return;
        }
        const Clock::time_point t = Clock::now();
        if (t >= deadline) {
            return;
        }
        if (!sleepFor(shown.wakeTime(deadline, t) - t)) {
            return;
        }
    }
}

} // namespace zq
