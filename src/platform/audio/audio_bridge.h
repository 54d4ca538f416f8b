#pragma once
// Plays the scene's AudioSources through the mixer: a Play (a new playCount) starts the clip
// from its start, Stop or a hidden source stops it, and volumes follow the listener volume.
#include <unordered_map>

#include "platform/audio/game_clips.h"
#include "platform/audio/mixer.h"
#include "platform/core/ref.h"

namespace wr {
class AudioSource;
class Engine;
}  // namespace wr

namespace wr {

class AudioBridge {
public:
    /// Both must outlive the bridge.
    AudioBridge(audio::Mixer& mixer, const audio::GameClips& clips) : mixer_(mixer), clips_(clips) {}

    /// Call once per frame, after the engine's frame.
    void update(const Engine& engine);
    /// Stops every voice the bridge started.
    void stopAll();
    int voicesStarted() const { return started_; }

private:
    struct Tracked {
        Ref<AudioSource> source;
        int playCount = 0;
        audio::VoiceId voice;
        bool seen = false;
    };

    audio::Mixer& mixer_;
    const audio::GameClips& clips_;
    std::unordered_map<const AudioSource*, Tracked> tracked_;
    int started_ = 0;
};

}  // namespace wr
