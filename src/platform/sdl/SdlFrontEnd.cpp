#include "platform/sdl/SdlFrontEnd.h"

#include "platform/sdl/SdlKeyMap.h"

#include <SDL.h>

#include <algorithm>

namespace zq {

SdlFrontEnd::SdlFrontEnd(std::optional<int> scale, bool fullscreen, Scaling scaling)
    : window_(scale, fullscreen, scaling), events_(window_.handle()),
      frame_(static_cast<std::size_t>(displayPixelWidth * displayPixelHeight)) {}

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

bool SdlFrontEnd::cursorShownAt(Clock::time_point t) const {
    return image_.cursor.has_value() && cursorBlinkOn(blinkOrigin_, t);
}

void SdlFrontEnd::refresh() {
    if (!imageCaptured_) {
        return;
    }
    const bool cursorOn = cursorShownAt(Clock::now());
    if (cursorOn != cursorDrawn_ && image_.cursor) {
        changed_.push_back(cursorArea(*image_.cursor));
    }
    if (redrawNeeded_) {
        composeFrame(image_, cursorOn, frame_);
        window_.show(frame_, {}, true, image_.borderRgb);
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
    redrawNeeded_ = false;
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
        // Sleep until the deadline, or the next blink of a cursor on show.
        const Clock::time_point wake =
            image_.cursor ? std::min(deadline, nextBlinkEdge(blinkOrigin_, t)) : deadline;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - t);
        // At least a millisecond, so that no wait ever turns into a busy poll.
        const int timeout = static_cast<int>(std::clamp<long long>(left.count(), 1, 60'000));
        if (drainEvents()) {
            continue; // a key, or a change of the window to draw, before sleeping
        }
        events_.sleep(std::chrono::milliseconds(timeout));
    }
}

} // namespace zq
