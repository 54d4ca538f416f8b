#pragma once
// Building blocks for clips made in code: notes with envelopes laid into a sample buffer.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace wr::audio {

enum class Wave : std::uint8_t {
    Sine,
    Triangle,
    SoftSquare,
    Bell,
    Bass,  ///< a low note carried by its overtones (2nd to 7th), for speakers that drop the root
};

struct Note {
    double start = 0.0;      ///< seconds from the clip's start
    double length = 0.1;     ///< seconds, including the release
    float frequency = 440.0f;  ///< Hz at the start
    float endFrequency = 0.0f; ///< Hz at the end; 0 keeps the start frequency
    float gain = 0.5f;
    double attack = 0.005;   ///< seconds
    float decay = 6.0f;      ///< exponential fall per second after the attack
    Wave wave = Wave::Sine;
};

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float midiToHz(int midiNote);

/// Adds a note into `samples`; with `wrap` a note running past the end continues at the start,
/// so a looping clip has no seam.
void addNote(std::vector<float>& samples, const Note& note, bool wrap = false);

/// Adds seeded white noise with an exponential decay (clicks, taps).
void addNoiseBurst(std::vector<float>& samples, double start, double length, float gain,
                   float decay, std::uint32_t seed);

/// Scales so the loudest sample has magnitude `peak`; silence stays silent.
void normalise(std::vector<float>& samples, float peak);

/// Rounds the loudest parts off smoothly (tanh), `drive` above 0, keeping the peak where it was:
/// the clip sounds denser, louder for the same peak.
void saturate(std::vector<float>& samples, float drive);

/// Short fades at both ends so a one-shot never starts or stops with a click.
void fadeEdges(std::vector<float>& samples, double seconds);

/// Buffer of silence `seconds` long.
std::vector<float> silence(double seconds);

}  // namespace wr::audio
