#pragma once
// Device-independent mixer: a fixed set of voices summed into float stereo, then mastered for a
// phone's speaker (both the desktop's device and the browser's worklet play this output). Safe
// to call from the game thread while an audio callback calls mix(): every operation takes the
// same lock.
#include <cstdint>
#include <mutex>

#include "platform/audio/audio_clip.h"
#include "platform/audio/limiter.h"

namespace wr::audio {

/// A playing sound; the generation tells a reused voice slot from the one this id named.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  ///< 0: no voice
    bool valid() const { return generation != 0; }
};

class Mixer {
public:
    static constexpr int kMaxVoices = 32;
    /// Gain of the mastered output before the limiter: the sources' and listener's volumes
    /// leave the mix far below what a phone speaker needs to be heard over a room.
    static constexpr float kMasterGain = 2.1f;
    /// True-peak ceiling of the mastered output (-1.5 dBTP), under the -1 dBTP that keeps
    /// a phone's own encoder and speaker from clipping.
    static constexpr float kCeiling = 0.84f;

    enum class Output : std::uint8_t {
        Mastered,  ///< raised by kMasterGain and held under kCeiling by a look-ahead limiter
        Raw,       ///< the plain sum, clamped to -1..1, at once
    };

    explicit Mixer(Output output = Output::Mastered) : output_(output) {}

    /// Starts `clip` from its beginning at `volume` (0..1, linear); the clip must outlive the
    /// voice. When every voice is busy the one-shot nearest its end is cut; invalid id if none.
    VoiceId play(const AudioClip* clip, float volume, bool loop);
    /// Stops at once; a stale or invalid id is ignored.
    void stop(VoiceId id);
    void stopAll();
    /// Volume of a playing voice, 0..1.
    void setVolume(VoiceId id, float volume);
    /// False once a one-shot has played to its end or the voice was stopped or reused.
    bool isPlaying(VoiceId id) const;
    int activeVoices() const;

    /// Scales every voice, 0..1.
    void setListenerVolume(float volume);
    float listenerVolume() const;

    /// Overwrites `stereo` with `frames` interleaved left/right frames of everything playing,
    /// mastered (Limiter::latencyFrames() later) or raw, within -1..1, and advances the voices.
    void mix(float* stereo, int frames);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        std::size_t position = 0;  // next sample
        float volume = 1.0f;
        bool loop = false;
        std::uint32_t generation = 0;
    };

    const Voice* find(VoiceId id) const;
    int pickSlot() const;

    mutable std::mutex mutex_;
    Voice voices_[kMaxVoices];
    std::uint32_t nextGeneration_ = 1;
    float listenerVolume_ = 1.0f;
    Output output_;
    Limiter limiter_{kMasterGain, kCeiling};
};

}  // namespace wr::audio
