/*
 * Checks PhysicsWorld by itself, with colliders made straight from descriptions and no scene
 * around them. The first tests pin down what the world refuses and what its setters store, the
 * next ones the filtering and order of overlapSphere hits. The last one makes hundreds of random
 * changes and compares sphere queries and trigger pairs with a plain loop over all colliders.
 * Random layouts come from fixed seeds, so a failing round can be run again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/random.h"
#include "platform/physics/narrow_phase.h"
#include "platform/physics/physics_world.h"

namespace wr::physics {
namespace {

ColliderDesc sphereAt(Vec3 at, float radius = 0.5f) { return {Shape::sphere(radius), {at, {}}}; }

TEST(PhysicsWorld, InvalidDescriptionsAreRefused) {
    PhysicsWorld world;
    ColliderDesc badLayer = sphereAt({});
    // Layers run from 0 to 31, one bit of a query mask each, so 32 is the first value past the
    // end.
    badLayer.layer = 32;
    ColliderDesc nanPose = sphereAt({std::nanf(""), 0, 0});
    ColliderDesc negative = sphereAt({}, -1.0f);
    ColliderDesc flatBox{Shape::box({1, -0.1f, 1}), {}};
    for (const ColliderDesc& d : {badLayer, nanPose, negative, flatBox}) {
        const ColliderId id = world.create(d);
        EXPECT_FALSE(id.valid());
        EXPECT_FALSE(world.isAlive(id));
    }
    EXPECT_EQ(world.colliderCount(), 0u);
    const ColliderId ok = world.create(sphereAt({}));
    // A refused setter returns false and leaves the collider as it was, so the position read back
    // below is still the origin.
    EXPECT_FALSE(world.setPosition(ok, {INFINITY, 0, 0}));
    EXPECT_FALSE(world.setShape(ok, Shape::capsule(0.5f, std::nanf(""))));
    EXPECT_TRUE(world.desc(ok)->pose.position == Vec3{});
}

TEST(PhysicsWorld, DefaultIdIsNeverAlive) {
    PhysicsWorld world;
    world.create(sphereAt({}));
    EXPECT_FALSE(world.isAlive(ColliderId{}));
    EXPECT_EQ(world.desc(ColliderId::invalid()), nullptr);
    EXPECT_FALSE(world.setLayer(ColliderId{}, 1));
    EXPECT_FALSE(world.moveCharacter({ColliderId{}}, {1, 0, 0}).moved);
}

TEST(PhysicsWorld, SettersAreStoredAndLayersQueried) {
    PhysicsWorld world;
    ColliderDesc d = sphereAt({1, 2, 3});
    d.layer = 5;
    d.userData = 42;
    const ColliderId id = world.create(d);
    EXPECT_EQ(world.desc(id)->layer, 5);
    EXPECT_TRUE(world.setLayer(id, 31));
    EXPECT_FALSE(world.setLayer(id, -1));
    EXPECT_FALSE(world.setLayer(id, 32));
    EXPECT_TRUE(world.setTrigger(id, true));
    EXPECT_TRUE(world.setUserData(id, 43));
    const ColliderDesc* now = world.desc(id);
    EXPECT_EQ(now->layer, 31);
    EXPECT_TRUE(now->isTrigger);
    EXPECT_EQ(now->userData, 43u);

    std::vector<ColliderId> hits;
    EXPECT_EQ(world.overlapSphere({1, 2, 3}, 1.0f, hits, layerBit(31)), 1u);
    EXPECT_EQ(world.overlapSphere({1, 2, 3}, 1.0f, hits, layerBit(5)), 0u);
    EXPECT_EQ(world.overlapSphere({1, 2, 3}, 1.0f, hits, ~layerBit(31)), 0u);
}

TEST(OverlapSphere, FindsTriggersSkipsSwitchedOffAndKeepsCreationOrder) {
    PhysicsWorld world;
    // The two radii together reach 0.8 + 0.5 = 1.3, so spheres at distance 0.6 and 0.9 are hit and
    // the one at 5 is not. The box is hit because its near face lies at z = 1.2 - 0.5 = 0.7.
    const ColliderId first = world.create(sphereAt({0.6f, 0, 0}));
    ColliderDesc trig = sphereAt({-0.6f, 0, 0});
    trig.isTrigger = true;
    const ColliderId trigger = world.create(trig);
    const ColliderId off = world.create(sphereAt({0, 0.6f, 0}));
    const ColliderId doomed = world.create(sphereAt({0, -0.6f, 0}));
    const ColliderId box = world.create({Shape::box({0.5f, 0.5f, 0.5f}), {{0, 0, 1.2f}, {}}});
    world.create(sphereAt({5, 0, 0}));  // out of reach
    world.setEnabled(off, false);
    world.destroy(doomed);
    // Reuses the destroyed slot but was created last, so it comes last.
    const ColliderId latest = world.create(sphereAt({0, 0, -0.9f}));
    // Without the reused slot the order check below would prove nothing: it is there to show that
    // hits follow creation and not slot index.
    ASSERT_EQ(latest.index, doomed.index);

    std::vector<ColliderId> hits;
    world.overlapSphere({0, 0, 0}, 0.8f, hits);
    EXPECT_EQ(hits, (std::vector<ColliderId>{first, trigger, box, latest}));

    // Switching a collider back on returns it to its first place among the hits; it does not count
    // as newly created.
    world.setEnabled(off, true);
    world.overlapSphere({0, 0, 0}, 0.8f, hits);
    EXPECT_EQ(hits, (std::vector<ColliderId>{first, trigger, off, box, latest}));
}

TEST(OverlapSphere, FewOrManyHitsComeInCreationOrderWhereverTheyStand) {
    // Few hits and a crowd are ordered by different means; both must give creation order, also
    // for slots reused by later colliders. Positions are shuffled so that no grid order matches it.
    for (const int count : {2, 7, 24, 25, 60, 400}) {
        PhysicsWorld world(WorldSettings{1.0f});
        Random rng(static_cast<std::uint64_t>(count));
        // The farthest possible centre is a corner at about 3.54 from the origin, inside the query
        // radius of 4, so each living collider must be hit and hits can be compared with the whole
        // of made.
        auto spot = [&] { return Vec3{rng.rangeFloat(-2.5f, 2.5f), 0, rng.rangeFloat(-2.5f, 2.5f)}; };
        std::vector<ColliderId> made;
        for (int i = 0; i < count; ++i) made.push_back(world.create(sphereAt(spot(), 0.2f)));
        for (int i = 0; i < count / 3; ++i) {  // free some slots, then fill them with new colliders
            const std::size_t k = static_cast<std::size_t>(rng.range(0, static_cast<int>(made.size())));
            world.destroy(made[k]);
            // erase() keeps the others in order and new colliders are appended, so made lists the
            // living ones by creation. With count 2 nothing is freed, as 2 / 3 is 0; with 7 it is
            // two.
            made.erase(made.begin() + static_cast<std::ptrdiff_t>(k));
        }
        for (int i = 0; i < count / 3; ++i) made.push_back(world.create(sphereAt(spot(), 0.2f)));
        std::vector<ColliderId> hits;
        world.overlapSphere({0, 0, 0}, 4.0f, hits);
        EXPECT_EQ(hits, made) << count << " colliders";
    }
}

TEST(OverlapSphere, BadQueriesReturnNothing) {
    PhysicsWorld world;
    world.create(sphereAt({}));
    // Starts with a leftover entry to show that a refused query still empties the output.
    std::vector<ColliderId> hits{ColliderId{}};
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, -1.0f, hits), 0u);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(world.overlapSphere({std::nanf(""), 0, 0}, 1.0f, hits), 0u);
}

// The grid must never lose or invent candidates, whatever moves, grows or is destroyed.
TEST(BroadPhase, QueriesAndTriggerPairsAgreeWithCheckingEveryCollider) {
    PhysicsWorld world(WorldSettings{1.5f});
    Random rng(5);
    auto r = [&](float lo, float hi) { return rng.rangeFloat(lo, hi); };
    std::vector<ColliderId> ids;
    auto randomDesc = [&]() {
        ColliderDesc d;
        const int kind = rng.range(0, 4);
        if (kind == 0) d.shape = Shape::sphere(r(0.1f, 1.5f));
        if (kind == 1) d.shape = Shape::capsule(r(0.2f, 0.6f), r(0.5f, 3.0f));
        if (kind == 2) d.shape = Shape::box({r(0.1f, 2), r(0.1f, 2), r(0.1f, 2)});
        if (kind == 3) d.shape = Shape::box({r(8, 20), 0.1f, r(8, 20)});  // floors over many cells
        d.pose = {{r(-30, 30), r(-2, 2), r(-30, 30)}, fromEuler({r(0, 360), r(0, 360), 0})};
        d.isTrigger = rng.range(0, 3) == 0;
        d.enabled = rng.range(0, 8) != 0;
        return d;
    };
    for (int i = 0; i < 300; ++i) ids.push_back(world.create(randomDesc()));

    std::vector<ColliderId> hits;
    for (int round = 0; round < 30; ++round) {
        for (int k = 0; k < 20; ++k) {
            ColliderId& id = ids[static_cast<std::size_t>(rng.range(0, 300))];
            const int what = rng.range(0, 6);
            if (what == 0) world.setPosition(id, world.desc(id)->pose.position + Vec3{r(-3, 3), 0, r(-3, 3)});
            if (what == 1) world.setShape(id, randomDesc().shape);
            // The new id takes the old one's place in ids, so all 300 entries stay alive and
            // desc() needs no null check. It also means that ids is no longer in creation order.
            if (what == 2) { world.destroy(id); id = world.create(randomDesc()); }
            if (what == 3) world.setPose(id, randomDesc().pose);
            if (what == 4) world.setEnabled(id, !world.desc(id)->enabled);
            if (what == 5) world.setTrigger(id, !world.desc(id)->isTrigger);
        }
        for (int q = 0; q < 20; ++q) {
            const Vec3 c{r(-35, 35), r(-2, 2), r(-35, 35)};
            const float radius = r(0.1f, 4.0f);
            world.overlapSphere(c, radius, hits);
            std::vector<ColliderId> expected;
            // The expected hits use the exact shape test on every collider, with the enabled flag
            // checked by hand, so a difference points at the candidates the grid supplied.
            const WorldShape probe = sphereShape(c, radius);
            for (ColliderId id : ids) {
                const ColliderDesc* d = world.desc(id);
                if (d->enabled && shapesOverlap(probe, placeShape(d->shape, d->pose))) expected.push_back(id);
            }
            // Both lists are sorted by slot index because replaced colliders leave ids out of
            // creation order; this test compares which colliders are hit, not their order.
            std::sort(hits.begin(), hits.end(), [](ColliderId a, ColliderId b) { return a.index < b.index; });
            std::sort(expected.begin(), expected.end(), [](ColliderId a, ColliderId b) { return a.index < b.index; });
            ASSERT_EQ(hits, expected) << "round " << round << " query " << q;
        }
        std::vector<std::pair<ColliderId, ColliderId>> expectedPairs;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            for (std::size_t j = 0; j < ids.size(); ++j) {
                const ColliderDesc* a = world.desc(ids[i]);
                const ColliderDesc* b = world.desc(ids[j]);
                // The index comparison counts each pair once. Both colliders must be enabled and
                // at least one must be a trigger; two overlapping solids make no pair.
                if (i != j && ids[i].index < ids[j].index && a->enabled && b->enabled &&
                    (a->isTrigger || b->isTrigger) && world.shapesOverlap(ids[i], ids[j])) {
                    expectedPairs.emplace_back(ids[i], ids[j]);
                }
            }
        }
        std::vector<std::pair<ColliderId, ColliderId>> reported;
        for (const TriggerEvent& e : world.resolveTriggers()) {
            // Enter and Stay together are the pairs that stand now; Exit names a pair that has
            // ended.
            if (e.phase == TriggerPhase::Exit) continue;
            const bool aFirst = e.a.index < e.b.index;
            reported.emplace_back(aFirst ? e.a : e.b, aFirst ? e.b : e.a);
        }
        auto byIndex = [](const auto& x, const auto& y) {
            return x.first.index != y.first.index ? x.first.index < y.first.index
                                                  : x.second.index < y.second.index;
        };
        std::sort(expectedPairs.begin(), expectedPairs.end(), byIndex);
        std::sort(reported.begin(), reported.end(), byIndex);
        ASSERT_EQ(reported, expectedPairs) << "round " << round;
        // The world's stored pairs must match too, so ended pairs have to be dropped and not just
        // left unreported.
        ASSERT_EQ(world.pairs().size(), expectedPairs.size());
    }
}

}  // namespace
}  // namespace wr::physics
