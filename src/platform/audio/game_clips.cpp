#include "platform/audio/game_clips.h"

#include "platform/audio/synth.h"

namespace wr::audio {
namespace {

// Effects peak at 0.56 at most, 0.71 after the listener's volume and the mixer's master gain:
// under the limiter's ceiling, so one effect alone is never limited, only a pile-up is.
constexpr float kEffectLevel = 0.75f;

AudioClip finish(const char* name, std::vector<float> samples, float peak) {
    normalise(samples, peak * kEffectLevel);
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

// Eight bars of 4/4 at 120 beats a minute (16 s): a triangle melody over a bass and a sine pad,
// with a soft shaker on the off-beats, on C G Am F | C G F G so the last bar leads back into the
// first. A phone's speaker gives little below 300 Hz, so the bass speaks through its overtones
// and the pad sits an octave above the tune's chords. Every note is laid in with wrap-around,
// so tails crossing the end sound at the start. Made a piece at a time: the bars' backing, then
// the tune bar by bar, then the finish.
constexpr double kBeat = 0.5;
constexpr int kBars = 8;

std::vector<float> musicSilence() { return silence(kBars * 4 * kBeat); }

void addMusicBar(std::vector<float>& s, int bar) {
    static constexpr int kChords[kBars][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60},
                                              {60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}};
    const double t0 = bar * 4 * kBeat;
    const int root = kChords[bar][0] - 12;  // F2..C3, heard through Wave::Bass's overtones
    // Bass: root on beats one and three, the fifth on the last off-beat for a little swing.
    addNote(s, {t0, 1.1, midiToHz(root), 0.0f, 0.3f, 0.008, 2.2f, Wave::Bass}, true);
    addNote(s, {t0 + 2 * kBeat, 0.8, midiToHz(root), 0.0f, 0.26f, 0.008, 2.6f, Wave::Bass}, true);
    addNote(s, {t0 + 3.5 * kBeat, 0.35, midiToHz(root + 7), 0.0f, 0.18f, 0.008, 5.0f, Wave::Bass}, true);
    // Pad: third and fifth, slow to swell so it sits under the tune.
    for (int k = 1; k < 3; ++k)
        addNote(s, {t0, 4 * kBeat + 0.3, midiToHz(kChords[bar][k] + 12), 0.0f, 0.09f, 0.4, 0.7f, Wave::Sine}, true);
    // Shaker: a short hiss on each off-beat keeps the pulse where a small speaker is loudest.
    for (int beat = 0; beat < 4; ++beat)
        addNoiseBurst(s, t0 + (beat + 0.5) * kBeat, 0.06, 0.05f, 70.0f, 11u + bar * 4 + beat);
}

// The tune's notes that start in `bar`, in the tune's order.
void addTuneBar(std::vector<float>& s, int bar) {
    struct Tune {
        double beat;   // from the loop's start
        double beats;  // held
        int note;
    };
    static constexpr Tune kTune[] = {
        {0, 1, 76}, {1, 1, 79}, {2, 1, 81}, {3, 1, 79},      // C:  E G A G
        {4, 2, 74}, {6, 1, 71}, {7, 1, 74},                  // G:  D . B D
        {8, 1, 72}, {9, 1, 76}, {10, 2, 81},                 // Am: C E A .
        {12, 1, 79}, {13, 1, 77}, {14, 1, 76}, {15, 1, 72},  // F:  G F E C
        {16, 1, 76}, {17, 1, 79}, {18, 2, 84},               // C:  E G C .
        {20, 1, 83}, {21, 1, 81}, {22, 2, 79},               // G:  B A G .
        {24, 1, 81}, {25, 1, 79}, {26, 1, 77}, {27, 1, 76},  // F:  A G F E
        {28, 3, 74},                                         // G:  D . . (rest)
    };
    for (const Tune& n : kTune) {
        if (n.beat < bar * 4 || n.beat >= (bar + 1) * 4) continue;
        addNote(s, {n.beat * kBeat, n.beats * kBeat + 0.3, midiToHz(n.note), 0.0f, 0.24f, 0.012, 1.8f,
                    Wave::Triangle}, true);
    }
}

AudioClip finishMusic(std::vector<float> s) {
    // A bed under the effects: denser than a plain mix of notes, so it carries at a low volume.
    saturate(s, 1.8f);
    normalise(s, 0.9f);
    return {"music", std::move(s)};
}

// The pieces in order: the six effects, the bars' backing, the tune's bars, the music's finish.
constexpr int kEffects = 6;
constexpr int kPieces = kEffects + 2 * kBars + 1;

}  // namespace

const AudioClip* GameClips::find(std::string_view name) const {
    for (const AudioClip* clip : {&click, &purchase, &pickup, &unlock, &coin, &recover, &music}) {
        if (clip->name == name) return clip;
    }
    return nullptr;
}

GameClips makeGameClips() {
    GameClipsMaker maker;
    while (!maker.step()) {
    }
    return std::move(maker.clips());
}

bool GameClipsMaker::step() {
    if (next_ >= kPieces) return true;
    const int piece = next_++;
    AudioClip* const effects[kEffects] = {&clips_.click, &clips_.purchase, &clips_.pickup,
                                          &clips_.unlock, &clips_.coin, &clips_.recover};
    AudioClip (*const makers[kEffects])() = {makeClick, makePurchase, makePickup, makeUnlock, makeCoin, makeRecover};
    if (piece < kEffects) {
        *effects[piece] = makers[piece]();
    } else if (piece < kEffects + kBars) {
        if (piece == kEffects) music_ = musicSilence();
        addMusicBar(music_, piece - kEffects);
    } else if (piece < kEffects + 2 * kBars) {
        addTuneBar(music_, piece - kEffects - kBars);
    } else {
        clips_.music = finishMusic(std::move(music_));
    }
    return next_ >= kPieces;
}

}  // namespace wr::audio
