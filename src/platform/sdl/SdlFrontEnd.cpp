#include "platform/sdl/SdlFrontEnd.h"

#include "platform/sdl/SdlKeyMap.h"

#include <SDL.h>

#include <algorithm>

namespace zq {

SdlFrontEnd::SdlFrontEnd(int scale, bool fullscreen)
    : window_(scale, fullscreen), events_(window_.handle()),
      frame_(static_cast<std::size_t>(displayPixelWidth * displayPixelHeight)) {}

void SdlFrontEnd::screenChanged(const ScreenNotes& notes) {
    // The notes change with every word on the screen; the title only with the keys.
    std::string title = screenTitle(notes);
    if (title != title_) {
        window_.setTitle(title);
        title_ = std::move(title);
    }
}

void SdlFrontEnd::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // Closing the window ends the program as F10 does, ahead of any typed keys.
        keys_.push_front(KeyEvent::function(10));
        break;
    case SDL_KEYDOWN: {
        const KeyDownAction action =
            keyDownAction(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0);
        if (action.toggleFullscreen) {
            window_.toggleFullscreen();
            events_.touched();
            redrawNeeded_ = true;
        }
        if (action.key) {
            keys_.push_back(*action.key);
        }
        break;
    }
    case SDL_TEXTINPUT:
        for (KeyEvent& key : keysFromText(event.text.text)) {
            keys_.push_back(std::move(key));
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            redrawNeeded_ = true;
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_DEVICE_RESET:
        window_.recreateTexture();
        redrawNeeded_ = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
        redrawNeeded_ = true;
        break;
    default:
        break;
    }
}

bool SdlFrontEnd::drainEvents() {
    events_.takeIn();
    bool any = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handle(event);
        any = true;
    }
    return any;
}

void SdlFrontEnd::beep() {
    tone_.beep();
    bell_.ring(Clock::now());
}

bool SdlFrontEnd::cursorShownAt(Clock::time_point t) const {
    return image_.cursor.has_value() && cursorBlinkOn(blinkOrigin_, t);
}

void SdlFrontEnd::refresh() {
    if (!imageCaptured_) {
        return;
    }
    const Clock::time_point now = Clock::now();
    const bool cursorOn = cursorShownAt(now);
    if (cursorOn != cursorDrawn_ && image_.cursor) {
        changed_.push_back(cursorArea(*image_.cursor));
    }
    // The bell's bands cover the edges of the picture: while they show, any
    // change is drawn whole with them, and their end puts the window back.
    const bool bellLit = bell_.lit(now);
    if (bellLit != bellDrawn_ || (bellLit && !changed_.empty())) {
        redrawNeeded_ = true;
    }
    if (redrawNeeded_) {
        composeFrame(image_, cursorOn, frame_);
        window_.show(frame_, {}, true, image_.borderRgb, bellLit);
    } else if (!changed_.empty()) {
        // Only what changed is drawn again: a step of the sweep, a typed
        // character or a blink of the cursor is a small part of the window.
        for (const FrameArea& area : changed_) {
            composeArea(image_, cursorOn, area, frame_);
        }
        window_.show(frame_, changed_, false, image_.borderRgb);
    }
    if (redrawNeeded_ || !changed_.empty()) {
        // Drawn into the shared image, a frame ends by waiting for the server;
        // a renderer's frame may leave anything behind.
        if (window_.drawsItself()) {
            events_.drew();
        } else {
            events_.touched();
        }
    }
    changed_.clear();
    cursorDrawn_ = cursorOn;
    bellDrawn_ = bellLit;
    redrawNeeded_ = false;
}

Clock::time_point SdlFrontEnd::nextWake(Clock::time_point deadline, Clock::time_point now) const {
    Clock::time_point wake = deadline;
    if (image_.cursor) {
        wake = std::min(wake, nextBlinkEdge(blinkOrigin_, now));
    }
    if (const auto bellChange = bell_.nextChange(now)) {
        wake = std::min(wake, *bellChange);
    }
    return wake;
}

void SdlFrontEnd::present(const Display& display) {
    const std::uint64_t generation = display.generation();
    if (&display != shownDisplay_ || shownGeneration_ != generation) {
        const std::optional<CursorMark> cursorBefore = image_.cursor;
        const std::uint32_t borderBefore = image_.borderRgb;
        for (const FrameArea& area : captureChanges(display, image_)) {
            changed_.push_back(area);
        }
        // A cursor that moved, appeared, went or took another colour: both of
        // its places are drawn again.
        if (cursorBefore != image_.cursor) {
            for (const auto& cursor : {cursorBefore, image_.cursor}) {
                if (cursor) {
                    changed_.push_back(cursorArea(*cursor));
                }
            }
        }
        if (!imageCaptured_ || borderBefore != image_.borderRgb) {
            redrawNeeded_ = true;
        }
        // As on the PC, a cursor that has just moved shows at once, so that
        // typing is always followed by a visible cursor.
        const bool cursorMoved = !cursorBefore || !image_.cursor ||
                                 cursorBefore->row != image_.cursor->row ||
                                 cursorBefore->column != image_.cursor->column;
        if (cursorMoved) {
            blinkOrigin_ = Clock::now();
        }
        shownDisplay_ = &display;
        shownGeneration_ = generation;
        imageCaptured_ = true;
    }
    refresh();
}

std::optional<KeyEvent> SdlFrontEnd::takeKey() {
    drainEvents();
    if (keys_.empty()) {
        return std::nullopt;
    }
    KeyEvent key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void SdlFrontEnd::waitUntil(Clock::time_point deadline, bool wakeOnInput) {
    for (;;) {
        refresh();
        if (wakeOnInput && !keys_.empty()) {
            return;
        }
        const Clock::time_point t = Clock::now();
        if (t >= deadline) {
            return;
        }
        // Sleep until the deadline, the next blink of a cursor on show or the
        // bell's next flash or its end.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(nextWake(deadline, t) - t);
        // At least a millisecond, so that no wait ever turns into a busy poll.
        const int timeout = static_cast<int>(std::clamp<long long>(left.count(), 1, 60'000));
        if (drainEvents()) {
            continue; // a key, or a change of the window to draw, before sleeping
        }
        events_.sleep(std::chrono::milliseconds(timeout));
    }
}

} // namespace zq
