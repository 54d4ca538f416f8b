/*
 * Finds the nearest points between segments and boxes, and tests two oriented boxes for overlap,
 * keeping no state between calls. Segment pairs are solved directly with clamping, while a point
 * or segment tested against a box is first expressed along the box's own axes, where the nearest
 * box point is a clamp per axis. Those projections hold only for box axes that are unit length and
 * perpendicular to each other.
 */
#include "platform/physics/closest_points.h"

#include <algorithm>
#include <cmath>

namespace wr::physics {

namespace {

constexpr float kTiny = 1e-12f;

float component(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vec3 toLocal(const WorldShape& box, Vec3 p) {
    const Vec3 d = p - box.center;
    return {dot(d, box.axis[0]), dot(d, box.axis[1]), dot(d, box.axis[2])};
}

Vec3 toWorld(const WorldShape& box, Vec3 l) {
    return box.center + box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}

// Half extents must not be negative, since std::clamp needs its lower bound no greater than its
// upper.
Vec3 clampToBox(Vec3 l, Vec3 h) {
    return {std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
}

}  // namespace

ClosestPair closestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = dot(d1, d1);
    const float e = dot(d2, d2);
    const float f = dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        // both points
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = dot(d1, d2);
            // Equals a * e times the squared sine of the angle between the segments, so the
            // parallel test below scales with a * e and does not depend on their lengths.
            const float denom = a * e - b * b;
            // Parallel segments: any s works, start from 0 and let t pick the nearest.
            s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best t for this s. When it leaves 0..1 it is pinned to that end and s is solved
            // again for the end point. With p1 (0,0,0), q1 (4,0,0), p2 (1,0,1), q2 (2,0,2), s is 0
            // and t is -1; t becomes 0 and s becomes 4 / 16 = 0.25, the point (1,0,0).
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    ClosestPair out;
    out.onFirst = p1 + d1 * s;
    out.onSecond = p2 + d2 * t;
    out.distanceSq = lengthSq(out.onFirst - out.onSecond);
    return out;
}

ClosestPair closestSegmentBox(Vec3 p, Vec3 q, const WorldShape& box) {
    // Squared distance to the box along the segment is convex and piecewise quadratic; its
    // pieces change where a coordinate crosses a face plane, so minimise each piece exactly.
    const Vec3 a = toLocal(box, p);
    const Vec3 d = toLocal(box, q) - a;
    // Both ends plus at most two face crossings on each of three axes: eight values at the most.
    float breaks[8] = {0.0f, 1.0f};
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        const float di = component(d, i);
        if (std::fabs(di) <= kTiny) continue;
        const float ai = component(a, i);
        const float hi = component(box.half, i);
        for (float plane : {-hi, hi}) {
            const float t = (plane - ai) / di;
            if (t > 0.0f && t < 1.0f) breaks[count++] = t;
        }
    }
    // Insertion sort: at most eight values.
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j) std::swap(breaks[j], breaks[j - 1]);
    }

    float bestT = 0.0f;
    float bestSq = -1.0f;
    for (int k = 0; k + 1 < count; ++k) {
        const float t0 = breaks[k];
        const float t1 = breaks[k + 1];
        // No crossing lies inside a piece, so its midpoint tells for the whole piece which face,
        // if any, each axis is beyond.
        const float mid = 0.5f * (t0 + t1);
        float qa = 0.0f;
        float qb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float ai = component(a, i);
            const float di = component(d, i);
            const float hi = component(box.half, i);
            const float v = ai + di * mid;
            const float face = v > hi ? hi : (v < -hi ? -hi : v);
            if (face == v) continue;  // inside the slab on this piece
            // Builds the squared distance as qa * t * t + 2 * qb * t + constant, lowest at -qb /
            // qa. For half extents of 1 and a local segment from (2,0,0) to (3,0,0), both sums are
            // 1, so t = -1 clamps to 0 and the squared distance is 1.
            qa += di * di;
            qb += di * (ai - face);
        }
        // With qa near zero the distance hardly changes along the piece, so its start serves as
        // well as any point.
        const float t = qa > kTiny ? std::clamp(-qb / qa, t0, t1) : t0;
        const Vec3 l = a + d * t;
        const float sq = lengthSq(l - clampToBox(l, box.half));
        if (bestSq < 0.0f || sq < bestSq) {
            bestSq = sq;
            bestT = t;
        }
    }
    const Vec3 l = a + d * bestT;
    ClosestPair out;
    out.onFirst = p + (q - p) * bestT;
    out.onSecond = toWorld(box, clampToBox(l, box.half));
    out.distanceSq = bestSq;
    return out;
}

float pointBoxDistanceSq(Vec3 p, const WorldShape& box) {
    // What closestSegmentBox's single piece comes to when the segment has no length.
    const Vec3 l = toLocal(box, p);
    return lengthSq(l - clampToBox(l, box.half));
}

bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
    constexpr float kParallel = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = dot(a.axis[i], b.axis[j]);
            // Near-parallel edges give a cross product close to zero; the margin keeps rounding
            // from reading that as a separating axis.
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    }
    const Vec3 dw = b.center - a.center;
    const float t[3] = {dot(dw, a.axis[0]), dot(dw, a.axis[1]), dot(dw, a.axis[2])};
    const float ha[3] = {a.half.x, a.half.y, a.half.z};
    const float hb[3] = {b.half.x, b.half.y, b.half.z};

    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        // Strictly greater, so boxes that just touch count as overlapping.
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + hb[j]) return false;
    }
    // The nine edge-against-edge axes. They are not normalised: the distance and both radii carry
    // the same factor, so the comparison still holds.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace wr::physics
