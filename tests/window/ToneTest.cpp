#include "platform/sdl/SdlTone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zq {
namespace {

TEST(SquareWave, AlternatesHalfPeriodsForTheWholeDuration) {
    const auto wave = squareWave(800, std::chrono::milliseconds(200), 8000, 1000);
    ASSERT_EQ(wave.size(), 1600u);
    // 800 Hz at 8000 samples a second: five samples up, five down.
    for (std::size_t i = 0; i < wave.size(); ++i) {
        ASSERT_EQ(wave[i], (i / 5) % 2 == 0 ? 1000 : -1000) << "sample " << i;
    }
}

TEST(SquareWave, HasTheToneFrequencyAtTheDeviceRate) {
    const auto wave = squareWave(800, std::chrono::milliseconds(200), 22050, 6000);
    ASSERT_EQ(wave.size(), 4410u);
    int changes = 0;
    for (std::size_t i = 1; i < wave.size(); ++i) {
        changes += wave[i] != wave[i - 1] ? 1 : 0;
    }
    // 160 periods in 0.2 s: 320 half periods, so 319 changes of sign.
    EXPECT_EQ(changes, 319);
}

TEST(SdlTone, BeepWithoutSoundDeviceStaysSilent) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
    {
        SdlTone tone;
        tone.beep();
        tone.beep();
    }
    if (saved) {
        setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

} // namespace
} // namespace zq
