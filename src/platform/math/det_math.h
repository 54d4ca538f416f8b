#pragma once
// Sine, cosine, tangent and the arc functions of the simulation, made of +, -, *, / and sqrt
// alone. Those five are exact IEEE operations, so the desktop and WebAssembly get the same bits
// from these, whatever their maths library does (glibc and musl may differ in the last place).
// Both builds compile with -ffp-contract=off: no fused multiply-add may change a rounding.
// Inputs are floats; the work is done in doubles and rounded to float once at the end.
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace wr::det {

namespace detail {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiOver2 = 1.57079632679489655800e+00;
constexpr double kPiOver4 = 7.85398163397448278999e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 split in two (Cody and Waite): the first part's 33 bits times a quadrant count below
// 2^20 are exact, so the reduction loses nothing for any angle the game meets.
constexpr double kPiOver2Hi = 1.57079632673412561417e+00;
constexpr double kPiOver2Lo = 6.07710050650619224932e-11;

// Taylor series on |r| <= pi/4; the first term left out is below 1e-16 of the result.
// Coefficients from the highest power down, for Horner's rule in r^2.
constexpr double kSinTerms[] = {-1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0,
                                1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0};
constexpr double kCosTerms[] = {1.0 / 20922789888000.0, -1.0 / 87178291200.0, 1.0 / 479001600.0,
                                -1.0 / 3628800.0, 1.0 / 40320.0, -1.0 / 720.0, 1.0 / 24.0, -1.0 / 2.0};

template <std::size_t N>
inline double horner(double x, const double (&terms)[N]) {
    double p = terms[0];
    for (std::size_t i = 1; i < N; ++i) p = p * x + terms[i];
    return p;
}

inline double sinSeries(double r) {
    const double r2 = r * r;
    return r + r * r2 * horner(r2, kSinTerms);
}

inline double cosSeries(double r) { return 1.0 + horner(r * r, kCosTerms) * (r * r); }

/// x = k * pi/2 + r with |r| <= about pi/4; returns r and the quadrant k mod 4.
inline double reduce(double x, int& quadrant) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    quadrant = static_cast<int>(static_cast<std::int64_t>(k) & 3);
    return (x - k * kPiOver2Hi) - k * kPiOver2Lo;
}

// atan of t >= 0: past 1 through pi/2 - atan(1/t), then two halvings of the angle
// (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))) bring t under tan(pi/16) for a short series.
inline double atanNonNegative(double t) {
    bool flipped = false;
    if (t > 1.0) {
        t = 1.0 / t;
        flipped = true;
    }
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double t2 = t * t;
    double p = 0.0;
    for (int n = 23; n >= 3; n -= 2) p = (n % 4 == 1 ? 1.0 : -1.0) / n + p * t2;
    const double a = 4.0 * (t + t * t2 * p);
    return flipped ? kPiOver2 - a : a;
}

/// atan2 of finite doubles, either may be zero.
inline double atan2Finite(double y, double x) {
    const double ay = std::fabs(y), ax = std::fabs(x);
    double a;
    if (ax == 0.0) a = ay == 0.0 ? 0.0 : kPiOver2;
    else a = atanNonNegative(ay / ax);
    if (std::signbit(x)) a = kPi - a;
    return std::signbit(y) ? -a : a;
}

}  // namespace detail

inline float sinf(float x) {
    if (!std::isfinite(x)) return x - x;  // NaN for inf and NaN
    int q;
    const double r = detail::reduce(x, q);
    const double v = (q & 1) ? detail::cosSeries(r) : detail::sinSeries(r);
    return static_cast<float>(q & 2 ? -v : v);
}

inline float cosf(float x) {
    if (!std::isfinite(x)) return x - x;
    int q;
    const double r = detail::reduce(x, q);
    const double v = (q & 1) ? detail::sinSeries(r) : detail::cosSeries(r);
    return static_cast<float>((q == 1 || q == 2) ? -v : v);
}

inline float tanf(float x) {
    if (!std::isfinite(x)) return x - x;
    int q;
    const double r = detail::reduce(x, q);
    const double s = detail::sinSeries(r), c = detail::cosSeries(r);
    return static_cast<float>((q & 1) ? -c / s : s / c);
}

inline float atan2f(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    double a;
    if (std::isinf(x) || std::isinf(y)) {
        // The direction of the infinite one, or of both: a multiple of pi/4.
        const double sx = std::isinf(x) ? (x > 0 ? 1.0 : -1.0) : 0.0;
        const double sy = std::isinf(y) ? (y > 0 ? 1.0 : -1.0) : 0.0;
        if (sx == 0.0) a = detail::kPiOver2;
        else if (sy == 0.0) a = sx > 0 ? 0.0 : detail::kPi;
        else a = sx > 0 ? detail::kPiOver4 : 3.0 * detail::kPiOver4;
        return static_cast<float>(std::signbit(y) ? -a : a);
    }
    return static_cast<float>(detail::atan2Finite(y, x));
}

inline float atanf(float x) {
    if (std::isnan(x)) return x;
    const double a = std::isinf(x) ? detail::kPiOver2 : detail::atanNonNegative(std::fabs(static_cast<double>(x)));
    return static_cast<float>(std::signbit(x) ? -a : a);
}

inline float asinf(float x) {
    if (!(std::fabs(x) <= 1.0f)) return (x - x) / (x - x);  // NaN outside [-1, 1]
    const double d = x;
    return static_cast<float>(detail::atan2Finite(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

inline float acosf(float x) {
    if (!(std::fabs(x) <= 1.0f)) return (x - x) / (x - x);
    const double d = x;
    return static_cast<float>(detail::atan2Finite(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

/// Length of (x, y) without a library hypot (whose last place differs between libraries).
inline float hypotf(float x, float y) {
    if (std::isinf(x) || std::isinf(y)) return HUGE_VALF;
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace wr::det
