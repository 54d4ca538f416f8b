#pragma once
// Rotations as unit quaternions. Euler angles are degrees applied in the order Z, X, Y
// (roll, then pitch, then yaw), with +y up and +z forward.
#include <algorithm>
#include <cmath>

#include "platform/math/det_math.h"
#include "platform/math/vec3.h"

namespace wr {

struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }

    Vec3 rotate(Vec3 v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    Vec3 operator*(Vec3 v) const { return rotate(v); }

    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
};

inline float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

inline Quat normalised(Quat q) {
    const float n = std::sqrt(dot(q, q));
    if (n <= 0.0f) return Quat::identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

inline Quat angleAxis(float degrees, Vec3 axis) {
    const Vec3 a = normalised(axis);
    const float half = degrees * kDegToRad * 0.5f;
    const float s = det::sinf(half);
    return {a.x * s, a.y * s, a.z * s, det::cosf(half)};
}

/// Rotation from Euler angles in degrees, applied Z first, then X, then Y.
inline Quat fromEuler(Vec3 deg) {
    return angleAxis(deg.y, Vec3::up()) * angleAxis(deg.x, Vec3::right()) *
           angleAxis(deg.z, Vec3::forward());
}

inline float wrapDegrees360(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;  // keep 360 from showing up through rounding
    return d;
}

/// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of fromEuler.
inline Vec3 toEuler(Quat q) {
    q = normalised(q);
    // Rotation matrix terms needed for the Z-X-Y decomposition.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // row 1, column 2
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = det::asinf(sx);
    if (std::fabs(sx) < 0.9999f) {
        const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ey = det::atan2f(m02, m22);
        ez = det::atan2f(m10, m11);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        const float m01 = 2.0f * (q.x * q.y - q.w * q.z);
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        ey = det::atan2f(-m01, m00);
        ez = 0.0f;
    }
    return {wrapDegrees360(ex * kRadToDeg), wrapDegrees360(ey * kRadToDeg),
            wrapDegrees360(ez * kRadToDeg)};
}

/// Angle in degrees between two rotations.
inline float angleBetween(Quat a, Quat b) {
    const float d = std::min(std::fabs(dot(normalised(a), normalised(b))), 1.0f);
    return 2.0f * det::acosf(d) * kRadToDeg;
}

inline Quat slerp(Quat a, Quat b, float t) {
    float d = dot(a, b);
    if (d < 0.0f) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    if (d > 0.9995f) {
        return normalised(Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float theta = det::acosf(d);
    const float s = det::sinf(theta);
    const float wa = det::sinf((1.0f - t) * theta) / s;
    const float wb = det::sinf(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

/// Turns `from` toward `to` by at most `maxDegrees`; lands exactly on `to` when within reach.
inline Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return slerp(from, to, maxDegrees / angle);
}

/// Rotation whose forward (+z) looks along `forward`, keeping `up` as close to up as it can.
inline Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up()) {
    const Vec3 f = normalised(forward);
    if (lengthSq(f) == 0.0f) return Quat::identity();
    Vec3 r = normalised(cross(up, f));
    if (lengthSq(r) == 0.0f) r = Vec3::right();
    const Vec3 u = cross(f, r);
    // Matrix columns r, u, f -> quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return normalised(q);
}

}  // namespace wr
