/*
 * Checks sound output and haptics without needing real hardware. An environment variable picks
 * SDL's dummy audio driver, or a name that doesn't exist, for the length of one test, and a short
 * clip shows that the device really pulls from the mixer. Where a test's precondition isn't met on
 * the machine, it is skipped.
 */
#include "platform/sdl/audio_device.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/haptics.h"

namespace wr::sdl {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because the setenv below may overwrite the text the pointer refers to.
            old_ = old;
            had_ = true;
        }
        setenv(name, value, 1);
    }
    // A variable that wasn't set is removed again; setting it to an empty string would not be the
    // same state.
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(SdlAudioDevice, DummyDriverPullsSoundFromTheMixer) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    // The mixer and the clip are declared before the device, so they are destroyed after it and
    // the audio thread can't reach them too late.
    audio::Mixer mixer;
    const audio::AudioClip blip{"blip", std::vector<float>(480, 0.25f)};  // 10 ms
    SdlAudioDevice device;
    std::string error;
    if (!device.open(&mixer, &error)) GTEST_SKIP() << error;
    EXPECT_EQ(device.driverName(), "dummy");
    const audio::VoiceId voice = mixer.play(&blip, 1.0f, false);
    // The callback runs on SDL's thread; it uses the clip up within a few buffers.
    for (int i = 0; i < 200 && mixer.isPlaying(voice); ++i) SDL_Delay(10);
    // The loop above gives up after 200 waits of 10 ms, about two seconds, so a callback that
    // never runs fails here and doesn't hang the test.
    EXPECT_FALSE(mixer.isPlaying(voice));
    device.close();
    EXPECT_FALSE(device.isOpen());
}

TEST(SdlAudioDevice, MissingDeviceReportsOneLineAndStaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    audio::Mixer mixer;
    SdlAudioDevice device;
    std::string error;
    EXPECT_FALSE(device.open(&mixer, &error));
    EXPECT_FALSE(device.isOpen());
    EXPECT_NE(error.find("running silent"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(SdlHaptics, PulseWithoutADeviceDoesNothing) {
    SdlHaptics haptics;
    if (haptics.open()) GTEST_SKIP() << "this machine has a haptic device";
    // Called after a failed open on purpose: game code can pulse without asking first whether a
    // device exists.
    haptics.pulse(1.0f, 50);
    EXPECT_FALSE(haptics.isOpen());
}

}  // namespace
}  // namespace wr::sdl
