/*
 * Checks how a capsule character is pushed through a physics world by moveCharacter: sliding along
 * walls, stopping at thin ones, ignoring what should not block, and refusing moves it cannot make.
 * The fixture gives each test its own world holding one capsule, and tests add boxes before
 * moving. The mover carries only a collider id and settings, while the position lives in the
 * world, so it carries over between moves until a test resets it. Expected stops are the wall's
 * face minus the capsule's radius.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/physics_world.h"

namespace wr::physics {
namespace {

constexpr float kRadius = 0.5f;
constexpr float kStep = 0.14f;  // 7 units/s over a 0.02 s physics step

class Mover : public ::testing::Test {
protected:
    void SetUp() override {
        mover.collider = world.create({Shape::capsule(kRadius, 2.0f), {{0, 1.06f, 0}, {}}});
    }
    // The half extents reach from the centre to each face, so a wall at x = 2 with half 0.25 has
    // its near face at 1.75.
    ColliderId wall(Vec3 center, Vec3 half, Vec3 eulerDeg = {}, bool trigger = false, int layer = 0) {
        ColliderDesc d{Shape::box(half), {center, fromEuler(eulerDeg)}};
        d.isTrigger = trigger;
        d.layer = layer;
        return world.create(d);
    }
    // Each step starts where the last one ended, and blocked distance is not made up later. With
    // zero steps this returns the origin, not the capsule's position.
    Vec3 walk(Vec3 perStep, int steps) {
        Vec3 at{};
        for (int i = 0; i < steps; ++i) at = world.moveCharacter(mover, perStep).position;
        return at;
    }
    Vec3 position() const { return world.desc(mover.collider)->pose.position; }

    PhysicsWorld world;
    CharacterMover mover;
};

TEST_F(Mover, FreeSpaceMovesByTheWholeDisplacement) {
    const MoveResult r = world.moveCharacter(mover, {0.3f, 0, -0.2f});
    EXPECT_TRUE(r.moved);
    EXPECT_FALSE(r.touched);
    EXPECT_TRUE(r.position == Vec3(0.3f, 1.06f, -0.2f));
    EXPECT_TRUE(position() == r.position);
}

TEST_F(Mover, DiagonalIntoAWallKeepsTheAlongWallPart) {
    wall({2, 1, 0}, {0.25f, 2, 20});  // face at x = 1.75
    const Vec3 end = walk(normalised({1, 0, 1}) * kStep, 60);
    EXPECT_NEAR(end.x, 1.75f - kRadius, 1e-3f);
    // Only x is blocked: 60 steps of 0.14 cover 8.4, and the z share is about 5.94, well short of
    // the wall's end at z = 20.
    EXPECT_NEAR(end.z, 60 * kStep * 0.70710678f, 1e-3f);
    EXPECT_NEAR(end.y, 1.06f, 1e-4f);
}

TEST_F(Mover, SlidesAlongARotatedWallAndEndsOutsideIt) {
    const ColliderId w = wall({3, 1, 0}, {0.25f, 2, 20}, {0, 45, 0});
    const Vec3 end = walk({kStep, 0, 0}, 60);
    EXPECT_GT(end.x, 1.0f);
    EXPECT_GT(std::fabs(end.z), 1.0f);  // pushed sideways along the slanted face
    EXPECT_FALSE(world.shapesOverlap(mover.collider, w));
}

TEST_F(Mover, StaysOutOfACorner) {
    const ColliderId a = wall({2, 1, 0}, {0.25f, 2, 5});
    const ColliderId b = wall({0, 1, 2}, {5, 2, 0.25f});
    const Vec3 end = walk({kStep, 0, kStep}, 40);
    EXPECT_NEAR(end.x, 1.25f, 1e-3f);
    EXPECT_NEAR(end.z, 1.25f, 1e-3f);
    EXPECT_FALSE(world.shapesOverlap(mover.collider, a));
    EXPECT_FALSE(world.shapesOverlap(mover.collider, b));
}

TEST_F(Mover, ThinWallsStopLargeSteps) {
    wall({3, 1, 0}, {0.02f, 2, 5});
    // The wall is 0.04 thick and a step is 1.0, so checking only where a step ends could miss it.
    // Unblocked, five steps would reach x = 5.
    EXPECT_LT(walk({1.0f, 0, 0}, 5).x, 3.0f - kRadius + 1e-3f);
    // The first walk left the capsule at the wall, so it goes back to the start before one step
    // long enough to clear the wall entirely.
    world.setPosition(mover.collider, {0, 1.06f, 0});
    EXPECT_LT(world.moveCharacter(mover, {12.0f, 0, 0}).position.x, 3.0f - kRadius + 1e-3f);
}

TEST_F(Mover, OnlySwitchedOnSolidsOfBlockingLayersStopIt) {
    struct Case {
        const char* name;
        bool trigger;
        bool enabled;
        int layer;
        bool blocks;
    };
    const Case cases[] = {
        {"solid box", false, true, 0, true},
        {"trigger box", true, true, 0, false},
        {"switched-off box", false, false, 0, false},
        {"box on a non-blocking layer", false, true, 4, false},
    };
    mover.blockingLayers = ~layerBit(4);
    for (const Case& c : cases) {
        world.setPosition(mover.collider, {0, 1.06f, 0});
        const ColliderId box = wall({2, 1, 0}, {0.5f, 1, 0.5f}, {}, c.trigger, c.layer);
        world.setEnabled(box, c.enabled);
        const float x = walk({kStep, 0, 0}, 30).x;
        if (c.blocks) {
            // The box's face is at 1.5, less the radius 0.5. Unblocked cases end at 4.2, beyond
            // the box's far side at 2.5.
            EXPECT_NEAR(x, 1.0f, 1e-3f) << c.name;
        } else {
            EXPECT_NEAR(x, 30 * kStep, 1e-3f) << c.name;
        }
        world.destroy(box);
    }
}

TEST_F(Mover, KeepingHeightWalksOverTheFloorAndIsStoppedByALowBed) {
    wall({0, -0.4f, 0}, {30, 0.5f, 30});  // floor top at 0.1 reaches into the capsule's foot
    wall({3, 0.4f, 0}, {0.5f, 0.4f, 1});  // bed top at 0.8, below the capsule's middle
    mover.keepHeight = true;
    // The upward 0.05 per step would add 2.0 over the walk, so an unchanged height shows that
    // keepHeight drops it.
    const Vec3 end = walk({kStep, 0.05f, 0}, 40);
    EXPECT_NEAR(end.x, 2.5f - kRadius, 2e-3f);
    EXPECT_FLOAT_EQ(end.y, 1.06f);
    EXPECT_NEAR(end.z, 0.0f, 1e-4f);
}

TEST_F(Mover, SwitchedOffCollisionMakesMovesDoNothing) {
    mover.collisionEnabled = false;
    const MoveResult r = world.moveCharacter(mover, {1, 0, 0});
    EXPECT_FALSE(r.moved);
    EXPECT_TRUE(r.position == Vec3(0, 1.06f, 0));
    EXPECT_TRUE(position() == Vec3(0, 1.06f, 0));
}

TEST_F(Mover, BoxesAndStaleIdsCannotMove) {
    const ColliderId box = wall({5, 0, 0}, {0.5f, 0.5f, 0.5f});
    EXPECT_FALSE(world.moveCharacter({box}, {1, 0, 0}).moved);
    EXPECT_TRUE(world.desc(box)->pose.position == Vec3(5, 0, 0));
    const ColliderId gone = mover.collider;
    world.destroy(gone);
    EXPECT_FALSE(world.moveCharacter(mover, {1, 0, 0}).moved);
}

TEST_F(Mover, StartingInsideASolidIsPushedOut) {
    const ColliderId w = wall({0.3f, 1, 0}, {0.2f, 2, 3});
    // No displacement is asked for, so any movement comes from resolving the overlap: the wall
    // covers x from 0.1 to 0.5, inside the capsule's radius.
    const MoveResult r = world.moveCharacter(mover, {});
    EXPECT_TRUE(r.touched);
    EXPECT_FALSE(world.shapesOverlap(mover.collider, w));
    EXPECT_NEAR(r.position.y, 1.06f, 1e-4f);
}

TEST_F(Mover, MovedColliderIsSeenByTriggers) {
    ColliderDesc zone{Shape::box({1, 1, 1}), {{3, 1, 0}, {}}};
    zone.isTrigger = true;
    const ColliderId z = world.create(zone);
    EXPECT_TRUE(world.resolveTriggers().empty());
    // Twelve steps reach x = 1.68, putting the capsule's front at 2.18, past the zone's near side
    // at 2. The zone is a trigger, so it does not stop the walk.
    walk({kStep, 0, 0}, 12);
    const auto events = world.resolveTriggers();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Enter);
    EXPECT_EQ(events[0].b, z);
}

}  // namespace
}  // namespace wr::physics
