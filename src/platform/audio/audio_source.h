#pragma once
// A sound on a scene object; the presenter turns Play and Stop into mixer voices.
#include <string>

#include "platform/core/component.h"

namespace wr {

class AudioSource : public Component {
public:
    std::string clip;        ///< name of a synthesised clip
    float volume = 1.0f;     ///< 0..1, under the listener volume
    bool loop = false;
    bool playOnAwake = false;
    bool playing = false;
    int playCount = 0;
    double startedAt = 0.0;  ///< game seconds of the last Play

    /// Plays the clip from its start.
    void Play();
    void Stop() { playing = false; }

    void onEnable() override {
        if (playOnAwake) Play();
    }
};

}  // namespace wr
