#include "platform/sdl/SdlTone.h"

#include <SDL.h>

namespace zq {
namespace {

constexpr int toneFrequency = 800;
constexpr auto toneDuration = std::chrono::milliseconds(200);
constexpr std::int16_t toneAmplitude = 6000;
// Beeps asked for faster than they can sound are dropped rather than piling up.
constexpr auto longestQueue = std::chrono::seconds(1);

// Where there is no sound card, the ALSA library prints a dozen lines about
// it on standard error while SDL looks for a sound device; a missing beep is
// not worth telling the teacher about.
extern "C" void holdBackAlsaComplaint(const char* /*file*/, int /*line*/, const char* /*function*/,
                                      int /*error*/, const char* /*format*/, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

SetAlsaErrorHandler alsaHandlerSetter(void* library) {
    return library == nullptr ? nullptr
                              : reinterpret_cast<SetAlsaErrorHandler>(
                                    SDL_LoadFunction(library, "snd_lib_error_set_handler"));
}

} // namespace

std::vector<std::int16_t> squareWave(int frequency, std::chrono::milliseconds duration,
                                     int sampleRate, std::int16_t amplitude) {
    const auto count =
        static_cast<std::size_t>(static_cast<long long>(sampleRate) * duration.count() / 1000);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Which half period sample i falls in.
        const long long half =
            static_cast<long long>(i) * 2 * frequency / static_cast<long long>(sampleRate);
        samples[i] = half % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
    }
    return samples;
}

SdlTone::~SdlTone() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (const SetAlsaErrorHandler setHandler = alsaHandlerSetter(alsa_)) {
        setHandler(nullptr); // the library's own again
    }
    if (alsa_ != nullptr) {
        SDL_UnloadObject(alsa_);
    }
}

void SdlTone::open() {
    state_ = State::Unavailable;
    // A sound driver named by the user is left to say what it has to say.
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver == nullptr || *driver == '\0') {
        alsa_ = SDL_LoadObject("libasound.so.2");
        if (const SetAlsaErrorHandler setHandler = alsaHandlerSetter(alsa_)) {
            setHandler(holdBackAlsaComplaint);
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    audioStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0 || obtained.freq <= 0) {
        return;
    }
    wave_ = squareWave(toneFrequency, toneDuration, obtained.freq, toneAmplitude);
    SDL_PauseAudioDevice(device_, 0);
    state_ = State::Open;
}

void SdlTone::beep() noexcept {
    try {
        if (state_ == State::Closed) {
            open();
        }
        if (state_ != State::Open) {
            return;
        }
        const auto bytes = static_cast<Uint32>(wave_.size() * sizeof(std::int16_t));
        const auto queued = SDL_GetQueuedAudioSize(device_);
        if (queued > bytes * static_cast<Uint32>(longestQueue / toneDuration)) {
            return;
        }
        SDL_QueueAudio(device_, wave_.data(), bytes);
    } catch (...) {
        // A beep is never worth stopping the program for; open() has already
        // marked the device unavailable if it was opening it.
    }
}

} // namespace zq
