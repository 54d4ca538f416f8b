#pragma once
// The game's sounds, synthesised once at start-up so no audio files ship.
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace wr::audio {

struct GameClips {
    AudioClip click;     ///< "click": button tap
    AudioClip purchase;  ///< "purchase": two-note chime
    AudioClip pickup;    ///< "pickup": rising pop
    AudioClip unlock;    ///< "unlock": short fanfare
    AudioClip coin;      ///< "coin": bright two-step ding
    AudioClip recover;   ///< "recover": cheerful jingle
    AudioClip music;     ///< "music": eight-bar tune over a bass, seamless when looped

    /// Clip by its name, or nullptr.
    const AudioClip* find(std::string_view name) const;
};

/// Synthesises every clip (a few milliseconds of work).
GameClips makeGameClips();

/// The same clips a piece at a time (an effect, a bar of the music), for a page whose frames
/// cannot wait for the whole set: the pieces together give makeGameClips()'s very samples.
class GameClipsMaker {
public:
    /// Makes the next piece; true once every clip is made (and on every call after).
    bool step();
    /// The clips made so far; all of them once step() returned true.
    GameClips& clips() { return clips_; }

private:
    GameClips clips_;
    std::vector<float> music_;
    int next_ = 0;
};

}  // namespace wr::audio
