#pragma once
// Notices when the connection to the X server breaks (the server ended, or
// the window was killed from outside). The X library would print its own
// message and end the process at once; instead the loss is noted, so that the
// program can log the end of the lesson and say so in a line of its own.

struct SDL_Window;

namespace zq {

class DisplayConnection {
  public:
    // Watches the X connection of the window, where it has one.
    explicit DisplayConnection(SDL_Window* window);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    bool lost() const { return lost_; }

  private:
    static void noteLoss(void* display, void* connection);

    void* library_ = nullptr;
    void* display_ = nullptr;
    using IOErrorHandler = int (*)(void*);
    using ExitHandler = void (*)(void*, void*);
    using SetExitHandler = void (*)(void*, ExitHandler, void*);
    using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
    SetExitHandler setExitHandler_ = nullptr;
    SetIOErrorHandler setIOErrorHandler_ = nullptr;
    IOErrorHandler previousIOErrorHandler_ = nullptr;
    bool lost_ = false;
};

} // namespace zq
