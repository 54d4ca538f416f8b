// A crowd that all moves at once is looked at neighbourhood by neighbourhood: the pairs found
// must be exactly those a plain look at every two colliders finds, in the same order.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/random.h"
#include "platform/physics/narrow_phase.h"
#include "platform/physics/physics_world.h"

namespace wr::physics {
namespace {

TEST(CrowdPairs, ManyCollidersMovedAtOnceFindEveryPairOnceAndInCreationOrder) {
    struct Case {
        const char* what;
        int count;     // below and above the point where the crowd is ordered by place
        std::vector<int> rounds;  // per round every n-th collider moves: 1 (all) takes the one-pass search
        bool straysFarAway = false;  // two overlapping colliders thousands of cells from the rest
        bool heaped = false;         // all in a spot a cell or two wide, as coins on a desk
    };
    // The one-pass search leaves the grid of listened colliders alone: a round looked at
    // collider by collider after it must still see where everyone went.
    for (const Case& c : {Case{"a few", 120, {1}}, Case{"a crowd", 900, {1}}, Case{"a third of a crowd", 900, {3}},
                          Case{"a crowd walking, then a third of it", 900, {1, 1, 3, 1, 5}},
                          Case{"a crowd with strays far away", 900, {1, 1}, true},
                          Case{"a heap", 300, {1, 1}, false, true}}) {
        SCOPED_TRACE(c.what);
        Random rng(11);
        PhysicsWorld world;
        std::vector<ColliderId> ids;
        std::vector<ColliderDesc> descs;
        const float half = c.heaped ? 1.5f : 0.5f * std::sqrt(6.0f * static_cast<float>(c.count));
        for (int i = 0; i < c.count; ++i) {
            ColliderDesc d;
            d.pose = {{rng.rangeFloat(-half, half), 1.0f, rng.rangeFloat(-half, half)}, {}};
            d.shape = i % 3 == 0 ? Shape::sphere(rng.rangeFloat(0.5f, 2.0f)) : Shape::capsule(0.4f, 1.8f);
            d.isTrigger = i % 3 != 1;
            d.layer = i % 5;
            d.hears = i % 4 == 3 ? 0 : (i % 4 == 2 ? layerBit(i % 5) | layerBit(1) : kAllLayers);
            ids.push_back(world.create(d));
            descs.push_back(d);
        }
        // A zone wider than the grid lists cell by cell.
        ColliderDesc wide;
        wide.shape = Shape::box({0.4f * half, 1.0f, 0.3f * half});
        wide.isTrigger = true;
        wide.layer = 2;
        ids.push_back(world.create(wide));
        descs.push_back(wide);
        // Far enough that the one-pass search's cell numbering wraps around the world.
        for (int k = 0; c.straysFarAway && k < 2; ++k) {
            ColliderDesc stray;
            stray.pose = {{40000.0f + static_cast<float>(k), 1.0f, -40000.0f}, {}};
            stray.shape = Shape::sphere(1.0f);
            stray.isTrigger = true;
            ids.push_back(world.create(stray));
            descs.push_back(stray);
        }
        world.resolveTriggers();
        for (const int moveEvery : c.rounds) {
            // Every collider moves a little, as a walking crowd does.
            for (int i = 0; i < c.count; i += moveEvery) {
                descs[i].pose.position += Vec3{rng.rangeFloat(-0.5f, 0.5f), 0, rng.rangeFloat(-0.5f, 0.5f)};
                world.setPosition(ids[i], descs[i].pose.position);
            }
            // A few stop or start listening on the way.
            for (int i = 7; i < c.count; i += 50) {
                descs[i].hears = descs[i].hears == 0 ? kAllLayers : 0;
                world.setHears(ids[i], descs[i].hears);
            }
            world.resolveTriggers();
            EXPECT_EQ(world.lastResolve().batched, c.count >= 256 && moveEvery == 1);

            std::vector<std::pair<ColliderId, ColliderId>> want;
            const std::size_t n = descs.size();
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t j = i + 1; j < n; ++j) {
                    const ColliderDesc& a = descs[i];
                    const ColliderDesc& b = descs[j];
                    const bool heard = (a.hears & layerBit(b.layer)) != 0 || (b.hears & layerBit(a.layer)) != 0;
                    if (!(a.isTrigger || b.isTrigger) || !heard) continue;
                    if (shapesOverlap(placeShape(a.shape, a.pose), placeShape(b.shape, b.pose)))
                        want.emplace_back(ids[i], ids[j]);
                }
            }
            std::vector<std::pair<ColliderId, ColliderId>> got;
            for (const TriggerPair& p : world.pairs()) got.emplace_back(p.a, p.b);
            ASSERT_GT(want.size(), 10u);
            EXPECT_EQ(got, want);
        }
    }
}

}  // namespace
}  // namespace wr::physics
