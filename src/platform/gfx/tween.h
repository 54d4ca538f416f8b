#pragma once
// Easing curves for presentation motion (pops, bumps, scale-ins). Each takes t in 0..1
// (clamped), returns 0 at t = 0 and 1 at t = 1; some overshoot on the way.
#include <cmath>

namespace wr::tween {

inline float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

/// Slow, fast, slow (cubic).
inline float easeInOut(float t) {
    t = clamp01(t);
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
}

/// Fast start, gentle landing (cubic).
inline float easeOut(float t) {
    t = clamp01(t);
    return 1.0f - std::pow(1.0f - t, 3.0f);
}

/// Overshoots by about 10% and settles: something popping into place.
inline float pop(float t) {
    t = clamp01(t);
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
}

/// Falls in and bounces three times, each smaller.
inline float bounce(float t) {
    t = clamp01(t);
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

/// 0 at both ends, 1 in the middle: a bump up and back.
inline float bump(float t) {
    t = clamp01(t);
    return std::sin(t * 3.14159265f);
}

}  // namespace wr::tween
