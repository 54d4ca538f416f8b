#include "platform/audio/limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace wr::audio {
namespace {

constexpr int kTaps = 2 * Limiter::kSpan;  // frames c-7 .. c+8 around the gap after frame c
constexpr int kPhases = 3;                 // the gap is looked into at 1/4, 1/2 and 3/4

// Windowed-sinc interpolators, one per phase, each summing to 1 so a steady level reads true.
struct Interpolators {
    float coef[kPhases][kTaps];
    Interpolators() {
        const double pi = 3.141592653589793;
        for (int p = 0; p < kPhases; ++p) {
            const double frac = (p + 1) / 4.0;
            double sum = 0.0;
            for (int j = 0; j < kTaps; ++j) {
                const double u = (j - (Limiter::kSpan - 1)) - frac;  // tap offset from the point
                const double sinc = std::sin(pi * u) / (pi * u);
                const double window = 0.5 + 0.5 * std::cos(pi * u / (Limiter::kSpan + 0.5));
                coef[p][j] = static_cast<float>(sinc * window);
                sum += coef[p][j];
            }
            for (float& c : coef[p]) c = static_cast<float>(c / sum);
        }
    }
};
const Interpolators kInterpolators;

}  // namespace

Limiter::Limiter(float gain, float ceiling, float releaseSeconds)
    : inputGain_(gain),
      ceiling_(ceiling),
      release_(1.0 - std::exp(-1.0 / (std::max(releaseSeconds, 1e-3f) * kSampleRate))) {
    needed_.fill(1.0f);
    smallest_.fill(1.0f);
}

float Limiter::peakAround(std::uint32_t frame) const {
    constexpr std::uint32_t mask = kRing - 1;
    float peak = 0.0f;
    for (int ch = 0; ch < 2; ++ch) {
        float x[kTaps];
        for (int j = 0; j < kTaps; ++j) x[j] = input_[2 * ((frame + j - (kSpan - 1)) & mask) + ch];
        peak = std::max(peak, std::fabs(x[kSpan - 1]));
        for (const auto& c : kInterpolators.coef) {
            float v = 0.0f;
            for (int j = 0; j < kTaps; ++j) v += c[j] * x[j];
            peak = std::max(peak, std::fabs(v));
        }
    }
    return peak;
}

void Limiter::process(float* stereo, int frames) {
    constexpr std::uint32_t ringMask = kRing - 1, windowMask = kLookahead - 1;
    for (int i = 0; i < frames; ++i) {
        const std::uint32_t n = frame_++;
        input_[2 * (n & ringMask)] = stereo[2 * i] * inputGain_;
        input_[2 * (n & ringMask) + 1] = stereo[2 * i + 1] * inputGain_;

        // The gain frame n - kSpan needs, now that the samples after it are in.
        const float peak = peakAround(n - kSpan);
        const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        const std::uint32_t slot = n & windowMask;
        const float leaving = needed_[slot];
        needed_[slot] = need;
        if (need <= windowMin_) windowMin_ = need;
        else if (leaving == windowMin_) windowMin_ = *std::min_element(needed_.begin(), needed_.end());

        // Averaging the last kLookahead minima ramps the gain down over the look-ahead, and
        // every one of them already covers the frame about to leave, so it is never too high.
        smoothSum_ += static_cast<double>(windowMin_) - smallest_[slot];
        smallest_[slot] = windowMin_;
        if (slot == windowMask) {  // re-add now and then so rounding never drifts
            smoothSum_ = 0.0;
            for (float m : smallest_) smoothSum_ += m;
        }
        const double target = std::clamp(smoothSum_ / kLookahead, 0.0, 1.0);
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;

        const std::uint32_t out = (n - latencyFrames()) & ringMask;
        const auto g = static_cast<float>(gain_);
        stereo[2 * i] = input_[2 * out] * g;
        stereo[2 * i + 1] = input_[2 * out + 1] * g;
    }
}

}  // namespace wr::audio
