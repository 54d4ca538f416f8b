#pragma once
// The game's sounds, synthesised once at start-up so no audio files ship.
#include <string_view>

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

}  // namespace wr::audio
