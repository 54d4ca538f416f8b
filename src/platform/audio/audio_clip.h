#pragma once
// A sound held in memory: mono float samples at the mixer's rate.
#include <string>
#include <vector>

namespace wr::audio {

/// Samples per second of every clip and of the mixer's output.
inline constexpr int kSampleRate = 48000;

struct AudioClip {
    std::string name;
    std::vector<float> samples;  ///< mono, -1..1, kSampleRate per second

    /// Length in seconds.
    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace wr::audio
