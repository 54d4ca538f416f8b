#include "platform/audio/game_clips.h"

#include "platform/audio/synth.h"

namespace wr::audio {
namespace {

AudioClip finish(const char* name, std::vector<float> samples, float peak) {
    normalise(samples, peak);
    fadeEdges(samples, 0.002);
    return {name, std::move(samples)};
}

AudioClip makeClick() {
    std::vector<float> s = silence(0.05);
    addNoiseBurst(s, 0.0, 0.02, 0.4f, 260.0f, 7);
    addNote(s, {0.0, 0.04, 1800.0f, 1200.0f, 0.6f, 0.001, 90.0f, Wave::Sine});
    return finish("click", std::move(s), 0.6f);
}

AudioClip makePurchase() {
    std::vector<float> s = silence(0.7);
    addNote(s, {0.0, 0.45, midiToHz(88), 0.0f, 0.5f, 0.003, 7.0f, Wave::Bell});   // E6
    addNote(s, {0.11, 0.58, midiToHz(95), 0.0f, 0.5f, 0.003, 5.5f, Wave::Bell});  // B6
    return finish("purchase", std::move(s), 0.7f);
}

AudioClip makePickup() {
    std::vector<float> s = silence(0.14);
    addNote(s, {0.0, 0.13, 320.0f, 950.0f, 0.7f, 0.004, 22.0f, Wave::Sine});
    return finish("pickup", std::move(s), 0.7f);
}

AudioClip makeUnlock() {
    std::vector<float> s = silence(1.2);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        addNote(s, {i * 0.11, last ? 0.85 : 0.2, midiToHz(notes[i]), 0.0f, last ? 0.55f : 0.45f,
                    0.006, last ? 2.8f : 8.0f, Wave::SoftSquare});
    }
    addNote(s, {0.33, 0.85, midiToHz(67), 0.0f, 0.3f, 0.01, 2.8f, Wave::Triangle});  // G4 under
    return finish("unlock", std::move(s), 0.75f);
}

AudioClip makeCoin() {
    std::vector<float> s = silence(0.45);
    addNote(s, {0.0, 0.08, midiToHz(83), 0.0f, 0.45f, 0.002, 4.0f, Wave::SoftSquare});   // B5
    addNote(s, {0.075, 0.37, midiToHz(88), 0.0f, 0.45f, 0.002, 7.5f, Wave::SoftSquare}); // E6
    return finish("coin", std::move(s), 0.6f);
}

AudioClip makeRecover() {
    std::vector<float> s = silence(0.95);
    const int notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i) {
        addNote(s, {i * 0.12, i == 3 ? 0.55 : 0.3, midiToHz(notes[i]), 0.0f, 0.45f, 0.004,
                    i == 3 ? 4.5f : 9.0f, Wave::Triangle});
    }
    return finish("recover", std::move(s), 0.7f);
}

// Eight seconds: C, Am, F, G for two seconds each, soft pad plus a slow plucked arpeggio.
// Every note is laid in with wrap-around, so tails crossing the end sound at the start.
AudioClip makeMusic() {
    constexpr double kBar = 2.0;
    std::vector<float> s = silence(4 * kBar);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int c = 0; c < 4; ++c) {
        const double t0 = c * kBar;
        for (int k = 0; k < 3; ++k) {
            addNote(s, {t0, kBar + 0.6, midiToHz(chords[c][k]), 0.0f, 0.16f, 0.35, 0.45f,
                        Wave::Sine}, true);
        }
        addNote(s, {t0, kBar + 0.4, midiToHz(chords[c][0] - 12), 0.0f, 0.22f, 0.05, 0.9f,
                    Wave::Triangle}, true);
        for (int step = 0; step < 8; ++step) {
            const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            const int note = chords[c][pattern[step]] + 12;
            addNote(s, {t0 + step * (kBar / 8), 0.6, midiToHz(note), 0.0f, 0.12f, 0.004, 6.0f,
                        Wave::Bell}, true);
        }
    }
    normalise(s, 0.55f);
    return {"music", std::move(s)};
}

}  // namespace

const AudioClip* GameClips::find(std::string_view name) const {
    for (const AudioClip* clip : {&click, &purchase, &pickup, &unlock, &coin, &recover, &music}) {
        if (clip->name == name) return clip;
    }
    return nullptr;
}

GameClips makeGameClips() {
    return {makeClick(), makePurchase(), makePickup(), makeUnlock(),
            makeCoin(),  makeRecover(),  makeMusic()};
}

}  // namespace wr::audio
