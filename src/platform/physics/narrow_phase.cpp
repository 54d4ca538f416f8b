#include "platform/physics/narrow_phase.h"

#include <cmath>

#include "platform/physics/closest_points.h"

namespace wr::physics {

namespace {

// Below this separation the closest points give no usable direction.
constexpr float kDirectionEpsilon = 1e-6f;

// Exact comparison is enough: ends that differ slightly just take the general segment test.
bool isPoint(const WorldShape& s) { return s.a.x == s.b.x && s.a.y == s.b.y && s.a.z == s.b.z; }

bool roundOverlapsBox(const WorldShape& round, const WorldShape& box) {
    // Sphere queries meet many boxes: a point needs no search along a segment.
    if (isPoint(round)) return pointBoxDistanceSq(round.a, box) <= round.radius * round.radius;
    const ClosestPair c = closestSegmentBox(round.a, round.b, box);
    return c.distanceSq <= round.radius * round.radius;
}

// Shallowest push along a box face normal for a segment that reaches inside the box.
Contact deepBoxContact(const WorldShape& mover, const WorldShape& box) {
    // The negative depth means no face is chosen yet, so the first axis fills it.
    Contact best;
    best.depth = -1.0f;
    const float half[3] = {box.half.x, box.half.y, box.half.z};
    for (int i = 0; i < 3; ++i) {
        const float pa = dot(mover.a - box.center, box.axis[i]);
        const float pb = dot(mover.b - box.center, box.axis[i]);
        const float lo = std::fmin(pa, pb);
        const float hi = std::fmax(pa, pb);
        const float reach = half[i] + mover.radius;
        // Travel along +axis until the lower end clears the face by the radius; down is the same
        // along -axis. With half 1, radius 0.5 and ends at 0.2 and 0.8, up is 1.3 and down is 2.3,
        // so +axis wins.
        const float up = reach - lo;
        const float down = hi + reach;
        if (best.depth < 0.0f || up < best.depth) best = {box.axis[i], up};
        if (down < best.depth) best = {-box.axis[i], down};
    }
    return best;
}

// Any sideways direction for two round shapes whose cores meet.
Vec3 fallbackDirection(const WorldShape& mover, const WorldShape& other) {
    Vec3 d = mover.center - other.center;
    d.y = 0.0f;
    const Vec3 n = normalised(d);
    return lengthSq(n) > 0.0f ? n : Vec3::right();
}

}  // namespace

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.isBox && b.isBox) return boxesOverlap(a, b);
    if (a.isBox) return roundOverlapsBox(b, a);
    if (b.isBox) return roundOverlapsBox(a, b);
    const float reach = a.radius + b.radius;
    // Sphere queries meet crowds of capsules: a point against a segment is all they need.
    if (isPoint(a)) return pointSegmentDistanceSq(a.a, b.a, b.b) <= reach * reach;
    if (isPoint(b)) return pointSegmentDistanceSq(b.a, a.a, a.b) <= reach * reach;
    const ClosestPair c = closestSegmentSegment(a.a, a.b, b.a, b.b);
    return c.distanceSq <= reach * reach;
}

bool roundContact(const WorldShape& mover, const WorldShape& other, Contact& out) {
    if (mover.isBox) return false;
    ClosestPair c;
    float reach = mover.radius;
    if (other.isBox) {
        c = closestSegmentBox(mover.a, mover.b, other);
    } else {
        c = closestSegmentSegment(mover.a, mover.b, other.a, other.b);
        reach += other.radius;
    }
    // Touching counts in shapesOverlap but gives no contact here, and out is left as it was.
    if (c.distanceSq >= reach * reach) return false;
    const float dist = std::sqrt(c.distanceSq);
    if (dist > kDirectionEpsilon) {
        // Points from the other shape to the mover. Radii 0.5 and 0.4 with cores 0.6 apart give
        // depth 0.3.
        out.normal = (c.onFirst - c.onSecond) / dist;
        out.depth = reach - dist;
        return true;
    }
    if (other.isBox) {
        out = deepBoxContact(mover, other);
    } else {
        out.normal = fallbackDirection(mover, other);
        out.depth = reach;
    }
    return true;
}

}  // namespace wr::physics
