#include "platform/sdl/SdlTone.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

using test::ScopedEnvironment;

TEST(SdlTone, BeepWithoutSoundDeviceStaysSilent) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-sound-driver");
    SdlTone tone;
    tone.beep();
    tone.beep();
}

TEST(SdlTone, BeepSoundsEightHundredHertzForAFifthOfASecond) {
    // SDL's disk driver plays into a file of raw samples instead of a loudspeaker.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zq-beep-" + std::to_string(getpid()) + ".raw");
    {
        const ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
        const ScopedEnvironment output("SDL_DISKAUDIOFILE", file.string().c_str());
        SdlTone tone;
        tone.beep();
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "the disk sound driver wrote nothing";
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        samples.push_back(sample);
    }
    in.close();
    std::filesystem::remove(file);
    std::size_t sounding = 0;
    int halfPeriods = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) {
            continue;
        }
        ++sounding;
        EXPECT_EQ(std::abs(samples[i]), 6000) << "sample " << i;
        halfPeriods += i == 0 || samples[i] != samples[i - 1] ? 1 : 0;
    }
    // 800 Hz for 0.2 s: 160 periods, at whatever rate the device plays.
    EXPECT_EQ(halfPeriods, 320);
    EXPECT_GT(sounding, 0u);
}

} // namespace
} // namespace zq
