/*
 * Synthesises clips by adding oscillators and noise into a buffer of float samples, then shaping
 * the result. A buffer from silence() collects addNote() and addNoiseBurst() calls, which add to
 * what is there and never lengthen it; normalise(), saturate() and fadeEdges() then rework the
 * samples in place. The oscillators share a sine table built on first use, and phases are counted
 * in cycles, not radians.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wr::audio {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A sine table with linear interpolation: start-up synthesis of the music is dominated by
// oscillators, and this is several times cheaper than std::sin at inaudible error.
constexpr int kTableSize = 4096;

// The extra entry at 4096 lets sine() read t[i + 1] when i is 4095.
const float* sineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table.data();
}

/// sin(2 pi p) for any phase p in cycles.
float sine(double p) {
    // Folds the phase into one cycle, negative ones too: 2.25 gives 1024, the table's peak, and
    // -0.25 gives 3072.
    const double x = (p - std::floor(p)) * kTableSize;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    const float* t = sineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

float waveAt(Wave wave, double phase) {
    const double p = phase - std::floor(phase);  // 0..1
    switch (wave) {
        case Wave::Sine:
            return sine(p);
        case Wave::Triangle:
            // Rises from -1 at 0 to 1 at 0.5, then falls back; 0.75 gives 0.
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::SoftSquare:  // first odd harmonics only: square-ish without harsh aliasing
            return (sine(p) + sine(3 * p) / 3.0f + sine(5 * p) / 5.0f) * 0.8f;
        case Wave::Bell:  // inharmonic partials give the struck-metal colour
            return (sine(p) + 0.45f * sine(p * 2.76) + 0.2f * sine(p * 5.4)) * 0.6f;
        case Wave::Bass: {  // the ear hears the root from its overtones even where a speaker drops it
            static constexpr float kHarmonics[] = {0.25f, 0.5f, 0.7f, 0.6f, 0.45f, 0.3f, 0.2f};
            float v = 0.0f;
            for (int h = 0; h < 7; ++h) v += kHarmonics[h] * sine((h + 1) * p);
            return v * 0.5f;
        }
    }
    return 0.0f;
}

}  // namespace

float midiToHz(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

void addNote(std::vector<float>& samples, const Note& note, bool wrap) {
    if (samples.empty()) return;
    const auto first = static_cast<std::int64_t>(std::llround(note.start * kSampleRate));
    const auto count = static_cast<std::int64_t>(std::llround(note.length * kSampleRate));
    const auto total = static_cast<std::int64_t>(samples.size());
    const double endHz = note.endFrequency > 0.0f ? note.endFrequency : note.frequency;
    // At most a quarter of the note: 0.1 s releases over 0.01 s, 0.02 s over 0.005 s.
    const double release = std::min(0.01, note.length * 0.25);  // tail to exact zero
    double phase = 0.0;
    // The decay advances by one factor a sample rather than an exp() a sample.
    const double fall = std::exp(-note.decay / kSampleRate);
    double decayed = 1.0;
    std::int64_t at = first;
    // % keeps the sign in C++, so the remainder is lifted first: -3 in a buffer of 10 becomes 7.
    if (wrap) at = ((at % total) + total) % total;
    const double dt = 1.0 / kSampleRate;
    const double slope = (endHz - note.frequency) / note.length;  // Hz per second
    for (std::int64_t i = 0; i < count; ++i, ++at) {
        if (wrap && at >= total) at -= total;
        const double t = static_cast<double>(i) * dt;
        // Summing the momentary frequency keeps the wave continuous through a glide: 440 to 880 Hz
        // passes 660 halfway.
        phase += (note.frequency + slope * t) * dt;
        if (phase >= 1.0) phase -= 1.0;
        double env = 1.0;
        // Decay starts only once the attack is over, from full level; a zero attack never reaches
        // the division.
        if (t < note.attack) {
            env = t / note.attack;
        } else {
            env = decayed;
            decayed *= fall;
        }
        const double left = note.length - t;
        if (left < release) env *= left / release;
        // Skipped only after phase and envelope have advanced, so a note that begins before the
        // buffer enters partway through.
        if (!wrap && (at < 0 || at >= total)) continue;
        samples[static_cast<std::size_t>(at)] += note.gain * static_cast<float>(env) * waveAt(note.wave, phase);
    }
}

void addNoiseBurst(std::vector<float>& samples, double start, double length, float gain,
                   float decay, std::uint32_t seed) {
    std::uint32_t state = seed ? seed : 1u;
    // A negative start moves the whole burst to 0, whereas addNote() without wrap drops the part
    // before the buffer.
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, which a float holds exactly, map 0..16777215 to -1 up to just under 1.
        const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        const double t = static_cast<double>(i) / kSampleRate;
        samples[first + i] += gain * white * static_cast<float>(std::exp(-decay * t));
    }
}

void normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    const float k = peak / loudest;
    for (float& s : samples) s *= k;
}

void saturate(std::vector<float>& samples, float drive) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f || drive <= 0.0f) return;
    const float k = drive / loudest;
    // Maps the loudest sample back onto itself while quieter ones rise: with drive 2 and a peak of
    // 0.5, 0.25 becomes about 0.40.
    const float back = loudest / std::tanh(drive);
    for (float& s : samples) s = std::tanh(s * k) * back;
}

void fadeEdges(std::vector<float>& samples, double seconds) {
    // Capped at half the buffer so the two fades never overlap.
    const auto n = std::min(samples.size() / 2, static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::llround(seconds * kSampleRate)), 0.0f);
}

}  // namespace wr::audio
