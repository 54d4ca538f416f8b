/*
 * Tests overlap answers and closest-point distances between spheres, capsules and boxes. A table
 * of placed pairs goes through a fresh PhysicsWorld in both argument orders, and through its
 * sphere query where the second shape allows it. The closest-point functions below that are
 * checked directly: against dense sampling, against each other bit for bit, and against distances
 * worked out by hand. The random trials use fixed seeds, so a trial number in a failure message
 * names the same geometry on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/random.h"
#include "platform/physics/closest_points.h"
#include "platform/physics/narrow_phase.h"
#include "platform/physics/physics_world.h"

namespace wr::physics {
namespace {

// One table row. The expected answer holds for both argument orders, and the name also becomes the
// test's name, so two rows must still differ once punctuation and spaces turn into underscores.
struct OverlapCase {
    const char* name;
    Shape shapeA;
    Pose poseA;
    Shape shapeB;
    Pose poseB;
    bool overlap;
};

// Angles are in degrees; leaving them out gives an unturned pose.
Pose at(float x, float y, float z, Vec3 eulerDeg = {}) { return {{x, y, z}, fromEuler(eulerDeg)}; }

// Box sizes are half extents, so this one spans -1 to 1 on each axis.
const Shape kUnitBox = Shape::box({1, 1, 1});
// The height includes both caps: 2.0 / 2 - 0.5 leaves 0.5 of core each way, and the caps end at y
// = -1 and 1.
const Shape kPlayer = Shape::capsule(0.5f, 2.0f);  // core segment y -0.5..0.5
const Vec3 kYaw45{0, 45, 0};

// Rows mostly come in near pairs, one just touching and one just clear, so a small error in the
// geometry flips an answer. Turned by 45 degrees, the unit box reaches 1.414 along x, so a sphere
// of radius 0.2 at x = 1.3 hits it, while the unturned box ends at 1 and the sphere starts at 1.1.
// At (1, 0, 1) it is the other way round: the centre is 1.414 out along the diagonal, the turned
// face is at 1, and the gap of 0.414 exceeds 0.2.
const OverlapCase kCases[] = {
    {"spheres apart", Shape::sphere(1), at(0, 0, 0), Shape::sphere(1), at(2.1f, 0, 0), false},
    {"spheres meeting", Shape::sphere(1), at(0, 0, 0), Shape::sphere(1), at(1.9f, 0, 0), true},
    {"sphere at box face", kUnitBox, at(0, 0, 0), Shape::sphere(0.5f), at(1.4f, 0, 0), true},
    {"sphere off box face", kUnitBox, at(0, 0, 0), Shape::sphere(0.5f), at(1.6f, 0, 0), false},
    {"sphere near box edge, outside", kUnitBox, at(0, 0, 0), Shape::sphere(0.6f), at(1.5f, 1.5f, 0), false},
    {"sphere near box edge, inside", kUnitBox, at(0, 0, 0), Shape::sphere(0.75f), at(1.5f, 1.5f, 0), true},
    {"sphere inside box", kUnitBox, at(0, 0, 0), Shape::sphere(0.1f), at(0.2f, 0.3f, 0), true},
    {"rotated box corner reaches sphere", kUnitBox, at(0, 0, 0, kYaw45), Shape::sphere(0.2f), at(1.3f, 0, 0), true},
    {"unrotated box misses that sphere", kUnitBox, at(0, 0, 0), Shape::sphere(0.2f), at(1.3f, 0, 0), false},
    {"rotated box face misses sphere", kUnitBox, at(0, 0, 0, kYaw45), Shape::sphere(0.2f), at(1, 0, 1), false},
    {"unrotated box edge holds that sphere", kUnitBox, at(0, 0, 0), Shape::sphere(0.2f), at(1, 0, 1), true},
    {"capsule top cap meets sphere", kPlayer, at(0, 0, 0), Shape::sphere(0.5f), at(0, 1.4f, 0), true},
    {"capsule top cap misses sphere", kPlayer, at(0, 0, 0), Shape::sphere(0.5f), at(0, 1.6f, 0), false},
    {"capsule side meets sphere", kPlayer, at(0, 0, 0), Shape::sphere(0.5f), at(0.9f, 0.3f, 0), true},
    {"lying capsule reaches sphere", Shape::capsule(0.5f, 3), at(0, 0, 0, {0, 0, 90}), Shape::sphere(0.3f), at(1.2f, 0, 0), true},
    {"standing capsule misses it", Shape::capsule(0.5f, 3), at(0, 0, 0), Shape::sphere(0.3f), at(1.2f, 0, 0), false},
    {"capsule beside box", kUnitBox, at(0, 0, 0), kPlayer, at(1.4f, 0, 0), true},
    {"capsule clear of box", kUnitBox, at(0, 0, 0), kPlayer, at(1.6f, 0, 0), false},
    {"capsule above box", kUnitBox, at(0, 0, 0), kPlayer, at(0, 2.4f, 0), false},
    {"capsule standing on box", kUnitBox, at(0, 0, 0), kPlayer, at(0, 1.9f, 0), true},
    {"capsule through box", Shape::box({2, 0.2f, 2}), at(0, 0, 0), kPlayer, at(0.5f, 0, 0.5f), true},
    {"capsule by rotated box corner", kUnitBox, at(0, 0, 0, kYaw45), kPlayer, at(1.8f, 0, 0), true},
    {"capsules side by side", kPlayer, at(0, 0, 0), kPlayer, at(0.9f, 0, 0), true},
    {"capsules apart", kPlayer, at(0, 0, 0), kPlayer, at(1.1f, 0, 0), false},
    {"crossed capsules", Shape::capsule(0.5f, 4), at(0, 0, 0, {0, 0, 90}), kPlayer, at(0, 0, 0.9f), true},
    {"boxes overlapping", kUnitBox, at(0, 0, 0), kUnitBox, at(1.9f, 0, 0), true},
    {"boxes apart", kUnitBox, at(0, 0, 0), kUnitBox, at(2.1f, 0, 0), false},
    {"rotated box corner reaches box", kUnitBox, at(0, 0, 0), kUnitBox, at(2.3f, 0, 0, kYaw45), true},
    {"rotated box face clear of box corner", kUnitBox, at(0, 0, 0), kUnitBox, at(1.8f, 0, 1.8f, kYaw45), false},
    {"rotated box face meets box corner", kUnitBox, at(0, 0, 0), kUnitBox, at(1.6f, 0, 1.6f, kYaw45), true},
    {"sphere offset reaches", Shape::sphere(0.3f, {0, 0, 2}), at(0, 0, 0), Shape::sphere(0.3f), at(0, 0, 2.5f), true},
    {"box offset turns with the pose", Shape::box({0.5f, 0.5f, 0.5f}, {2, 0, 0}), at(0, 0, 0, {0, 90, 0}), Shape::sphere(0.1f), at(0, 0, -2), true},
    {"box offset no longer at +x", Shape::box({0.5f, 0.5f, 0.5f}, {2, 0, 0}), at(0, 0, 0, {0, 90, 0}), Shape::sphere(0.1f), at(2, 0, 0), false},
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Both orders are asked because the answer must not depend on which shape comes first.
TEST_P(ShapeOverlap, MatchesExpectationBothWaysAndThroughTheQuery) {
    const OverlapCase& c = GetParam();
    PhysicsWorld world;
    const ColliderId a = world.create({c.shapeA, c.poseA});
    const ColliderId b = world.create({c.shapeB, c.poseB});
    ASSERT_TRUE(world.isAlive(a));
    ASSERT_TRUE(world.isAlive(b));
    EXPECT_EQ(world.shapesOverlap(a, b), c.overlap);
    EXPECT_EQ(world.shapesOverlap(b, a), c.overlap);
    // The query takes only a centre and a radius, so it can stand in for shape B only when B is a
    // sphere without an offset from its pose.
    if (c.shapeB.kind == ShapeKind::Sphere && c.shapeB.center == Vec3{}) {
        std::vector<ColliderId> hits;
        world.overlapSphere(c.poseB.position, c.shapeB.radius, hits);
        // B is in the world too, at the very place being queried, so the test looks for A among
        // the hits and does not count them.
        const bool found = std::find(hits.begin(), hits.end(), a) != hits.end();
        EXPECT_EQ(found, c.overlap);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShapeOverlap, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "capsule above box" becomes "capsule_above_box".
                             std::string n = info.param.name;
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Takes the smallest distance over 4001 evenly spaced points, both ends included, each passed as a
// segment of zero length. Sampling can miss the nearest point but not undercut it, so apart from
// rounding the result is never below the true distance.
float sampledSegmentBoxDistance(Vec3 p, Vec3 q, const WorldShape& box) {
    float best = 1e30f;
    for (int i = 0; i <= 4000; ++i) {
        const Vec3 s = p + (q - p) * (static_cast<float>(i) / 4000.0f);
        best = std::min(best, std::sqrt(closestSegmentBox(s, s, box).distanceSq));
    }
    return best;
}

TEST(ClosestPoints, SegmentToRotatedBoxAgreesWithDenseSampling) {
    Random rng(11);
    auto r = [&](float lo, float hi) { return rng.rangeFloat(lo, hi); };
    for (int trial = 0; trial < 200; ++trial) {
        const Shape shape = Shape::box({r(0.1f, 2), r(0.1f, 2), r(0.1f, 2)});
        const WorldShape box = placeShape(shape, {{r(-1, 1), r(-1, 1), r(-1, 1)}, fromEuler({r(0, 360), r(0, 360), r(0, 360)})});
        const Vec3 p{r(-4, 4), r(-4, 4), r(-4, 4)};
        const Vec3 q{r(-4, 4), r(-4, 4), r(-4, 4)};
        const ClosestPair c = closestSegmentBox(p, q, box);
        const float exact = std::sqrt(c.distanceSq);
        // Points lie within -4 to 4, so a segment is at most 13.86 long and a sample step 0.0035.
        // The nearest sample is then at most 0.0018 off, well inside the tolerance.
        EXPECT_NEAR(exact, sampledSegmentBoxDistance(p, q, box), 5e-3f) << "trial " << trial;
        // The two reported points must lie as far apart as the reported distance says.
        EXPECT_NEAR(distance(c.onFirst, c.onSecond), exact, 1e-3f);
    }
}

TEST(ClosestPoints, PointToBoxIsTheSegmentSearchsAnswerBitForBit) {
    // Queries take the point path, so a hit on a box's very edge must fall the same way as before.
    Random rng(12);
    auto r = [&](float lo, float hi) { return rng.rangeFloat(lo, hi); };
    for (int trial = 0; trial < 400; ++trial) {
        const Shape shape = Shape::box({r(0.1f, 2), r(0.1f, 2), r(0.1f, 2)});
        // Every fourth box is unturned, which includes each trial divisible by 8 that moves the
        // point onto a face plane below.
        const Vec3 euler = trial % 4 == 0 ? Vec3{} : Vec3{r(0, 360), r(0, 360), r(0, 360)};
        const WorldShape box = placeShape(shape, {{r(-1, 1), r(-1, 1), r(-1, 1)}, fromEuler(euler)});
        // Inside, outside, and on a face plane of an unturned box.
        Vec3 p{r(-3, 3), r(-3, 3), r(-3, 3)};
        if (trial % 8 == 0) p.x = box.center.x + box.half.x;
        const float bySegment = closestSegmentBox(p, p, box).distanceSq;
        // Comparing bits is stricter than comparing floats, which would let 0 and -0 pass as
        // equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(pointBoxDistanceSq(p, box)), std::bit_cast<std::uint32_t>(bySegment))
            << "trial " << trial;
        const float radius = std::sqrt(bySegment);  // the edge of a hit
        // Squaring the rounded root can land just above or below the original value, so the
        // expected answer repeats that arithmetic instead of assuming a hit. At distance 0 the
        // radius is 0 and a hit is expected.
        EXPECT_EQ(shapesOverlap(sphereShape(p, radius), box), bySegment <= radius * radius) << "trial " << trial;
    }
}

TEST(ClosestPoints, SegmentToSegmentHandlesParallelAndPointCases) {
    // The segments share heights 1 to 2, where many point pairs are equally close, so only the
    // distance is checked.
    const ClosestPair parallel = closestSegmentSegment({0, 0, 0}, {0, 2, 0}, {1, 1, 0}, {1, 5, 0});
    EXPECT_NEAR(parallel.distanceSq, 1.0f, 1e-5f);
    // Both segments have zero length, leaving no direction to divide by: 3 * 3 + 4 * 4 = 25.
    const ClosestPair points = closestSegmentSegment({0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0});
    EXPECT_NEAR(points.distanceSq, 25.0f, 1e-4f);
    // The point is above the segment's top, so the nearest spot clamps to the end at y = 2: 1 up
    // and 1 across give 2.
    const ClosestPair pointToSegment = closestSegmentSegment({0, 3, 1}, {0, 3, 1}, {0, 0, 0}, {0, 2, 0});
    EXPECT_NEAR(pointToSegment.distanceSq, 2.0f, 1e-5f);
    EXPECT_TRUE(pointToSegment.onSecond == Vec3(0, 2, 0));
}

}  // namespace
}  // namespace wr::physics
