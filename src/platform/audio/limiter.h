#pragma once
// The last stage of the mix: a look-ahead peak limiter that keeps the output's true
// (between-sample) peak under a ceiling. The gain starts to fall before a peak arrives and
// recovers slowly after it, so loud moments are turned down instead of clipped. Fixed-size
// state: no allocation, safe on an audio thread.
#include <array>
#include <cstdint>

namespace wr::audio {

class Limiter {
public:
    static constexpr int kLookahead = 64;  ///< frames over which the gain falls (1.3 ms)
    static constexpr int kSpan = 8;        ///< frames each side the peak estimate interpolates over
    static constexpr int kLatency = kLookahead - 1 + kSpan;

    /// `gain`: applied before limiting; `ceiling`: linear true-peak ceiling; `releaseSeconds`:
    /// time for the gain to recover most of the way after a peak.
    explicit Limiter(float gain = 1.0f, float ceiling = 0.84f, float releaseSeconds = 0.12f);

    /// Limits `frames` interleaved stereo frames in place; the output lags by latencyFrames().
    void process(float* stereo, int frames);
    /// Frames between a sample going in and coming out.
    static constexpr int latencyFrames() { return kLatency; }
    /// Gain applied to the last frame out (1: not limiting).
    float currentGain() const { return static_cast<float>(gain_); }

private:
    static constexpr int kRing = 128;  // a power of two above latencyFrames() + kSpan
    static_assert(kRing >= kLatency + kSpan + 1 && (kRing & (kRing - 1)) == 0);
    static_assert((kLookahead & (kLookahead - 1)) == 0);

    float peakAround(std::uint32_t frame) const;

    std::array<float, 2 * kRing> input_{};     // stereo history, indexed by frame & (kRing - 1)
    std::array<float, kLookahead> needed_{};   // ring: the gain each of the last frames needs
    std::array<float, kLookahead> smallest_{}; // ring: recent minima of needed_, averaged for smoothness
    std::uint32_t frame_ = 0;                  // frames taken in (wraps; both rings are powers of two)
    float windowMin_ = 1.0f;
    double smoothSum_ = kLookahead;
    double gain_ = 1.0;
    float inputGain_;
    float ceiling_;
    double release_;
};

}  // namespace wr::audio
