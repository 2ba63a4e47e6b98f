#pragma once
// Waiting for the window system's input: one poll of the X connection per
// wait, and SDL's events taken in only when the connection may have brought
// some. SDL's own wait reads the connection a dozen times over at every call,
// and the program waits sixty times a second while the pupil thinks.

#include "platform/FrontEnd.h"

#include <chrono>

struct SDL_Window;

namespace zq {

class EventWait {
  public:
    explicit EventWait(SDL_Window* window);
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // Takes the window system's pending events into SDL's queue, unless none
    // can have come since it last did.
    void takeIn();
    // Something was sent to the window system (a change of the window); its
    // answers may have brought events along.
    void touched() { quiet_ = false; }
    // A frame was drawn. Its wait for the X server read whatever had come in;
    // only if that held events need they be taken in before the next sleep.
    void drew();
    // Sleeps until input arrives or the time is up; false when a signal cut
    // it short. Call takeIn first and handle what it brought: events already
    // taken in do not wake it.
    bool sleep(std::chrono::milliseconds timeout);

  private:
    int connection_ = -1; // the X connection's descriptor, where there is one
    void* display_ = nullptr;
    using QueuedEvents = int (*)(void*, int);
    QueuedEvents queuedEvents_ = nullptr; // the X library's XEventsQueued
    void* library_ = nullptr;
    bool quiet_ = false; // nothing can have arrived since the last takeIn
    Clock::time_point lastTakeIn_{};
    Clock::time_point lastArrival_{}; // when a takeIn last found events come in
};

} // namespace zq
