/*
 * Compares the scene's AudioSources with what was remembered at the last update, and starts, stops
 * or adjusts mixer voices to match. Entries not seen during the scan are stopped and dropped.
 */
#include "platform/audio/audio_bridge.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace wr {

void AudioBridge::update(const Engine& engine) {
    for (auto& [key, t] : tracked_) t.seen = false;
    const float listener = engine.listenerVolume;
    for (Component* c : engine.scene.components()) {
        auto* s = dynamic_cast<AudioSource*>(c);
        if (!s) continue;
        Tracked& t = tracked_[s];
        // A new source at the address of a destroyed one starts afresh.
        if (t.source.get() != s) t = Tracked{Ref<AudioSource>(s), 0, {}, false};
        t.seen = true;
        const bool audible = s->isActiveAndEnabled() && s->playing;
        // Tests for a difference, so two Plays between updates, say from 3 to 5, start the clip
        // once.
        if (s->playCount != t.playCount && audible) {
            mixer_.stop(t.voice);
            t.voice = {};
            if (const audio::AudioClip* clip = clips_.find(s->clip)) {
                t.voice = mixer_.play(clip, s->volume * listener, s->loop);
                ++started_;
            }
        } else if (!audible && t.voice.valid()) {
            mixer_.stop(t.voice);
            t.voice = {};
        }
        // Stored even when inaudible: a Play made while hidden is used up and does not sound when
        // the source reappears.
        t.playCount = s->playCount;
        if (t.voice.valid()) mixer_.setVolume(t.voice, s->volume * listener);
    }
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        mixer_.stop(it->second.voice);
        it = tracked_.erase(it);
    }
}

void AudioBridge::stopAll() {
    // The counts are forgotten too, so a later update starts sources still playing afresh.
    for (auto& [key, t] : tracked_) mixer_.stop(t.voice);
    tracked_.clear();
}

}  // namespace wr
