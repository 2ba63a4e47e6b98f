#include "platform/sdl/SdlFrontEnd.h"

#include "platform/sdl/SdlKeyMap.h"

#include <SDL.h>

#include <algorithm>

namespace zq {

SdlFrontEnd::SdlFrontEnd(int scale, bool fullscreen)
    : window_(scale, fullscreen),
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

void SdlFrontEnd::drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
}

bool SdlFrontEnd::cursorShownAt(Clock::time_point t) const {
    return image_.cursor.has_value() && cursorBlinkOn(blinkOrigin_, t);
}

void SdlFrontEnd::refresh() {
    if (!imageCaptured_) {
        return;
    }
    const bool cursorOn = cursorShownAt(Clock::now());
    if (!redrawNeeded_ && cursorOn == cursorDrawn_) {
        return;
    }
    if (redrawNeeded_) {
        composeFrame(image_, cursorOn, frame_);
        window_.updatePicture(frame_);
    } else if (image_.cursor) {
        // A blink: only the underline's cells change.
        drawCursor(image_, cursorOn, frame_);
        window_.updateArea(frame_, cursorArea(*image_.cursor));
    }
    window_.draw(image_.borderRgb);
    cursorDrawn_ = cursorOn;
    redrawNeeded_ = false;
}

void SdlFrontEnd::present(const Display& display) {
    const std::uint64_t generation = display.generation();
    if (&display != shownDisplay_ || shownGeneration_ != generation) {
        const bool cursorMoved = !image_.cursor.has_value() ||
                                 display.cursor.row != image_.cursor->row ||
                                 display.cursor.column != image_.cursor->column;
        captureDisplay(display, image_);
        shownDisplay_ = &display;
        shownGeneration_ = generation;
        imageCaptured_ = true;
        redrawNeeded_ = true;
        // As on the PC, a cursor that has just moved shows at once, so that
        // typing is always followed by a visible cursor.
        if (cursorMoved) {
            blinkOrigin_ = Clock::now();
        }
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
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout) != 0) {
            handle(event);
            drainEvents();
        }
    }
}

} // namespace zq
