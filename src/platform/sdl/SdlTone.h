#pragma once
// The PC speaker's beep: a short square-wave tone through the sound device.

#include <SDL_audio.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace zq {

// One tone as signed 16-bit mono samples, alternating +amplitude and
// -amplitude each half period.
std::vector<std::int16_t> squareWave(int frequency, std::chrono::milliseconds duration,
                                     int sampleRate, std::int16_t amplitude);

class SdlTone {
  public:
    SdlTone() = default;
    ~SdlTone();
    SdlTone(const SdlTone&) = delete;
    SdlTone& operator=(const SdlTone&) = delete;

    // About 800 Hz for 0.2 s. The device is opened on the first beep; where
    // there is none, or it fails, the beep is silent. Never throws.
    void beep() noexcept;

  private:
    enum class State { Closed, Open, Unavailable };
    void open();

    State state_ = State::Closed;
    bool audioStarted_ = false;
    // The sound library SDL tries first on Linux, kept loaded while its
    // complaints are held back (see open()).
    void* alsa_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    std::vector<std::int16_t> wave_;
};

} // namespace zq
