#pragma once
// 3-vectors and the small amount of vector maths the game and the platform share.
#include <cmath>

namespace wr {

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float lengthSq(Vec3 v) { return dot(v, v); }
inline float length(Vec3 v) { return std::sqrt(dot(v, v)); }
inline float distance(Vec3 a, Vec3 b) { return length(a - b); }

/// Vectors closer than this (squared length of the difference) count as equal.
inline constexpr float kVecEqualEpsilonSq = 1e-10f;
/// Vectors this short or shorter normalise to zero.
inline constexpr float kNormaliseMinLength = 1e-5f;

constexpr bool approxEqual(Vec3 a, Vec3 b) { return lengthSq(a - b) < kVecEqualEpsilonSq; }
constexpr bool operator==(Vec3 a, Vec3 b) { return approxEqual(a, b); }

inline Vec3 normalised(Vec3 v) {
    const float len = length(v);
    return len > kNormaliseMinLength ? v / len : Vec3::zero();
}

inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

/// Moves `from` toward `to` by at most `maxStep` units, landing on `to` when closer.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    const Vec3 d = to - from;
    const float len = length(d);
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

}  // namespace wr
