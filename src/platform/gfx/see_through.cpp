#include "platform/gfx/see_through.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wr::gfx {

namespace {

// Whether the segment a..b crosses the unit box (-0.5..0.5 on each axis) of `model`.
bool crossesBox(const Mat4& model, Vec3 a, Vec3 b) {
    const Mat4 toBox = inverse(model);
    const Vec3 p = transformPoint(toBox, a), q = transformPoint(toBox, b);
    const Vec3 d = q - p;
    float t0 = 0.0f, t1 = 1.0f;
    const float from[3] = {p.x, p.y, p.z}, step[3] = {d.x, d.y, d.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(step[i]) < 1e-8f) {
            if (from[i] < -0.5f || from[i] > 0.5f) return false;
            continue;
        }
        float u = (-0.5f - from[i]) / step[i], v = (0.5f - from[i]) / step[i];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

// Distance from `p` to the segment a..b.
float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return length(p - (a + ab * t));
}

}  // namespace

void fadeWhatHides(DrawList3D& list, Vec3 eye, Vec3 foot, float height) {
    // Lines to the feet, the middle and the head, stopping short of the figure itself (what it
    // carries and wears never hides it).
    std::array<Vec3, 3> ends{};
    std::array<Vec3, 3> starts{};
    const float at[3] = {0.15f, 0.5f, 0.92f};
    for (int i = 0; i < 3; ++i) {
        const Vec3 target = foot + Vec3{0, height * at[i], 0};
        const Vec3 back = normalised(eye - target);
        starts[static_cast<std::size_t>(i)] = eye;
        ends[static_cast<std::size_t>(i)] = target + back * 0.7f;
    }
    for (Instance3D& inst : list.instances) {
        if (inst.shape != Shape::Box || inst.color.a < 1.0f) continue;
        const Vec3 centre = transformPoint(inst.model, {0, 0, 0});
        const Vec3 c0 = transformDirection(inst.model, {1, 0, 0}), c1 = transformDirection(inst.model, {0, 1, 0}),
                   c2 = transformDirection(inst.model, {0, 0, 1});
        const float radius = 0.5f * std::sqrt(dot(c0, c0) + dot(c1, c1) + dot(c2, c2));
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (distanceToSegment(centre, starts[i], ends[i]) > radius) continue;
            if (crossesBox(inst.model, starts[i], ends[i])) {
                inst.color.a = kSeeThroughAlpha;
                break;
            }
        }
    }
}

}  // namespace wr::gfx
