#include "platform/sdl/SdlFrontEnd.h"

#include "platform/sdl/SdlKeyMap.h"
#include "platform/sdl/WindowFrame.h"

#include <SDL.h>

#include <algorithm>

namespace zq {

SdlFrontEnd::SdlFrontEnd(std::optional<int> scale, bool fullscreen, Scaling scaling)
    : window_(scale, fullscreen, scaling), connection_(window_.handle()), events_(window_.handle()),
      frame_(static_cast<std::size_t>(displayPixelWidth * displayPixelHeight)) {}

SdlFrontEnd::~SdlFrontEnd() {
    if (connection_.lost()) {
        window_.abandon();
    }
}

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
            shown_.redrawAll();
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
            shown_.redrawAll();
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_DEVICE_RESET:
        window_.recreateTexture();
        shown_.redrawAll();
        break;
    case SDL_RENDER_TARGETS_RESET:
        shown_.redrawAll();
        break;
    default:
        break;
    }
}

void SdlFrontEnd::throwIfLost() const {
    if (connection_.lost()) {
        throw DisplayLost("the connection to the display was lost; the lesson ends here");
    }
}

bool SdlFrontEnd::drainEvents() {
    events_.takeIn();
    throwIfLost();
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
    shown_.ringBell(Clock::now());
}

void SdlFrontEnd::refresh() {
    const Clock::time_point now = Clock::now();
    // The bell's bands cover the edges of the picture: while they show, any
    // change is drawn whole with them, and their end puts the window back.
    const bool bellLit = shown_.bellLit(now);
    if (bellLit != bellDrawn_) {
        shown_.redrawAll();
    }
    const std::optional<FrameUpdate> due = shown_.update(now);
    if (!due) {
        return;
    }
    bellDrawn_ = bellLit;
    const ScreenImage& image = shown_.image();
    if (due->whole || bellLit) {
        composeFrame(image, due->cursorOn, frame_);
        window_.show(frame_, {}, true, image.borderRgb, bellLit);
    } else {
        // Only what changed is drawn again: a step of the sweep, a typed
        // character or a blink of the cursor is a small part of the window.
        for (const FrameArea& area : due->areas) {
            composeArea(image, due->cursorOn, area, frame_);
        }
        window_.show(frame_, due->areas, false, image.borderRgb);
    }
    // Drawn into the shared image, a frame ends by waiting for the server; a
    // renderer's frame may leave anything behind.
    if (window_.drawsItself()) {
        events_.drew();
    } else {
        events_.touched();
    }
}

void SdlFrontEnd::present(const Display& display) {
    shown_.take(display, Clock::now());
    refresh();
    throwIfLost();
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
    waitShowing(
        shown_, deadline, wakeOnInput, [this] { refresh(); }, [this] { return !keys_.empty(); },
        [this](Clock::duration left) {
            // At least a millisecond, so that no wait ever turns into a busy poll.
            const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left);
            const int timeout =
                static_cast<int>(std::clamp<long long>(milliseconds.count(), 1, 60'000));
            if (drainEvents()) {
                return true; // a key, or a change of the window to draw, before sleeping
            }
            const bool slept = events_.sleep(std::chrono::milliseconds(timeout));
            throwIfLost();
            return slept;
        });
}

void SdlFrontEnd::waitForInput(Clock::duration) {
    waitUntil(Clock::time_point::max(), true);
}

} // namespace zq
