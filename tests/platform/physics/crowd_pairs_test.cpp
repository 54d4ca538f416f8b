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
        int count;  // below and above the point where the crowd is ordered by place
    };
    for (const Case c : {Case{"a few", 120}, Case{"a crowd", 900}}) {
        SCOPED_TRACE(c.what);
        Random rng(11);
        PhysicsWorld world;
        std::vector<ColliderId> ids;
        std::vector<ColliderDesc> descs;
        const float half = 0.5f * std::sqrt(6.0f * static_cast<float>(c.count));
        for (int i = 0; i < c.count; ++i) {
            ColliderDesc d;
            d.pose = {{rng.rangeFloat(-half, half), 1.0f, rng.rangeFloat(-half, half)}, {}};
            d.shape = i % 3 == 0 ? Shape::sphere(rng.rangeFloat(0.5f, 2.0f)) : Shape::capsule(0.4f, 1.8f);
            d.isTrigger = i % 3 != 1;
            d.listened = i % 4 != 3;
            ids.push_back(world.create(d));
            descs.push_back(d);
        }
        world.resolveTriggers();
        // Every collider moves a little, as a walking crowd does.
        for (int i = 0; i < c.count; ++i) {
            descs[i].pose.position += Vec3{rng.rangeFloat(-0.5f, 0.5f), 0, rng.rangeFloat(-0.5f, 0.5f)};
            world.setPosition(ids[i], descs[i].pose.position);
        }
        world.resolveTriggers();

        std::vector<std::pair<ColliderId, ColliderId>> want;
        for (int i = 0; i < c.count; ++i) {
            for (int j = i + 1; j < c.count; ++j) {
                const ColliderDesc& a = descs[i];
                const ColliderDesc& b = descs[j];
                if (!(a.isTrigger || b.isTrigger) || !(a.listened || b.listened)) continue;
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

}  // namespace
}  // namespace wr::physics
