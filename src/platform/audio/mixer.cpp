/*
 * Keeps a fixed array of voices and sums them into interleaved stereo on demand. play() fills a
 * slot under a fresh generation and returns both as an id; later calls pass that id through
 * find(), so an id whose slot has been reused no longer matches. mix() advances the voices and
 * frees finished one-shots by nulling their clip, the one mark of a free slot.
 */
#include "platform/audio/mixer.h"

#include <algorithm>

namespace wr::audio {

// Takes no lock, so the caller must already hold mutex_. An id {3, 7} stops matching once slot 3
// is stopped or refilled as generation 8.
const Mixer::Voice* Mixer::find(VoiceId id) const {
    if (!id.valid() || id.slot >= static_cast<std::uint32_t>(kMaxVoices)) return nullptr;
    const Voice& v = voices_[id.slot];
    return v.clip != nullptr && v.generation == id.generation ? &v : nullptr;
}

// Takes the first free slot, else the one-shot with the largest played fraction: 900 of 1000
// samples (0.9) is cut before 5000 of 10000 (0.5). Loops are never cut, so with every slot looping
// the result is -1.
int Mixer::pickSlot() const {
    int best = -1;
    double bestProgress = -1.0;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[i];
        if (v.clip == nullptr) return i;
        if (v.loop || v.clip->samples.empty()) continue;
        const double progress = static_cast<double>(v.position) / v.clip->samples.size();
        if (progress > bestProgress) {
            bestProgress = progress;
            best = i;
        }
    }
    return best;
}

VoiceId Mixer::play(const AudioClip* clip, float volume, bool loop) {
    if (clip == nullptr || clip->samples.empty()) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    const int slot = pickSlot();
    if (slot < 0) return {};
    const std::uint32_t generation = nextGeneration_++;
    if (nextGeneration_ == 0) nextGeneration_ = 1;  // 0 means "no voice"
    voices_[slot] = {clip, 0, std::clamp(volume, 0.0f, 1.0f), loop, generation};
    return {static_cast<std::uint32_t>(slot), generation};
}

void Mixer::stop(VoiceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (find(id)) voices_[id.slot].clip = nullptr;
}

void Mixer::stopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) v.clip = nullptr;
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (find(id)) voices_[id.slot].volume = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::isPlaying(VoiceId id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return find(id) != nullptr;
}

int Mixer::activeVoices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count_if(std::begin(voices_), std::end(voices_),
                                          [](const Voice& v) { return v.clip != nullptr; }));
}

void Mixer::setListenerVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::listenerVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return listenerVolume_;
}

void Mixer::mix(float* stereo, int frames) {
    if (stereo == nullptr || frames <= 0) return;
    std::fill(stereo, stereo + 2 * static_cast<std::size_t>(frames), 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        if (v.clip == nullptr) continue;
        const std::vector<float>& s = v.clip->samples;
        const float gain = v.volume * listenerVolume_;
        for (int f = 0; f < frames; ++f) {
            // Tested before each read, so a loop shorter than the buffer wraps as often as needed:
            // 3 samples over 8 frames from position 0 wrap twice and leave position at 2.
            if (v.position >= s.size()) {
                if (!v.loop) {
                    v.clip = nullptr;
                    break;
                }
                v.position = 0;  // wrap with no gap so a loop plays seamlessly
            }
            const float x = s[v.position++] * gain;
            stereo[2 * f] += x;
            stereo[2 * f + 1] += x;
        }
        // A one-shot that ended exactly on the buffer's last frame is done too.
        if (v.clip != nullptr && !v.loop && v.position >= s.size()) v.clip = nullptr;
    }
    // Also runs with no voice playing, so that the frames the look-ahead holds back still come
    // out.
    if (output_ == Output::Mastered) limiter_.process(stereo, frames);
    for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(frames); ++i) {
        stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
    }
}

}  // namespace wr::audio
