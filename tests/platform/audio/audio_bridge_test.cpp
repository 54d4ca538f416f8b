/*
 * Checks how the bridge turns the state of a scene's audio sources into voices of the mixer. A
 * test changes a source with Play, Stop or setActive, and nothing reaches the mixer until the next
 * bridge.update. The results are read from the mixer's active voices, the bridge's count of starts
 * and the peak of the mixed output.
 */
#include "platform/audio/audio_bridge.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_source.h"
#include "support/test_world.h"

namespace wr {
namespace {

const char* const kLevel = R"({"format": 1, "objects": [
  {"name": "Music", "components": {"AudioSource": {"clip": "music", "volume": 0.25, "loop": true}}},
  {"name": "Click", "components": {"AudioSource": {"clip": "click", "volume": 1.0}}},
  {"name": "Odd", "components": {"AudioSource": {"clip": "no-such-clip"}}}]})";

struct AudioBridgeTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(world.load(kLevel), "");
        music = world.find("Music")->getComponent<AudioSource>();
        click = world.find("Click")->getComponent<AudioSource>();
    }
    // Peak of the next few milliseconds of output.
    float peak() {
        // Two floats for each of the 480 frames, left and right.
        std::vector<float> out(2 * 480);
        mixer.mix(out.data(), 480);
        float p = 0.0f;
        for (float v : out) p = std::max(p, std::fabs(v));
        return p;
    }

    test::TestWorld world;
    audio::GameClips clips = audio::makeGameClips();
    audio::Mixer mixer{audio::Mixer::Output::Raw};  // the bridge's volumes, not the mastering
    // Declared after the mixer and the clips, which it is built from: members are constructed in
    // this order.
    AudioBridge bridge{mixer, clips};
    AudioSource* music = nullptr;
    AudioSource* click = nullptr;
};

TEST_F(AudioBridgeTest, EachPlayStartsTheClipOnceAndStopEndsIt) {
    bridge.update(world.engine);
    EXPECT_EQ(mixer.activeVoices(), 0) << "nothing played yet";
    music->Play();
    bridge.update(world.engine);
    bridge.update(world.engine);
    EXPECT_EQ(mixer.activeVoices(), 1) << "one Play, one voice, however many frames";
    EXPECT_EQ(bridge.voicesStarted(), 1);
    music->Play();  // again: restarts from the beginning rather than layering
    bridge.update(world.engine);
    EXPECT_EQ(mixer.activeVoices(), 1);
    // This counts starts, not sounding voices, so it reaches 2 while one voice is active.
    EXPECT_EQ(bridge.voicesStarted(), 2);
    click->Play();
    world.find("Odd")->getComponent<AudioSource>()->Play();  // unknown clip: silent
    bridge.update(world.engine);
    // The music and the click; the unknown clip adds no voice.
    EXPECT_EQ(mixer.activeVoices(), 2);
    music->Stop();
    bridge.update(world.engine);
    EXPECT_EQ(mixer.activeVoices(), 1);
}

TEST_F(AudioBridgeTest, ListenerVolumeScalesAndHiddenSourcesFallSilent) {
    music->Play();
    world.engine.listenerVolume = 0.6f;
    bridge.update(world.engine);
    const float loud = peak();
    EXPECT_GT(loud, 0.0f);
    world.engine.listenerVolume = 0.0f;  // sound switched off: the music runs on, silently
    bridge.update(world.engine);
    // At volume 0 the voice has to stay, so that the music carries on from its place when sound
    // returns; hiding the source, below, ends it.
    EXPECT_EQ(mixer.activeVoices(), 1);
    EXPECT_FLOAT_EQ(peak(), 0.0f);
    world.find("Music")->setActive(false);
    bridge.update(world.engine);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

}  // namespace
}  // namespace wr
