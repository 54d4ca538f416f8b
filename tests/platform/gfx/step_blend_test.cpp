/*
 * Drives small worlds whose objects move only in physics steps, then reads from the draw list the
 * x at which each one is drawn. The engine frame has to run before the drawing, because the step
 * poses and the step alpha it leaves behind decide the blend. Walking, teleporting, drawing
 * without poses and a camera that moves along are covered.
 */
#include <gtest/gtest.h>

#include "platform/gfx/scene_drawing.h"
#include "support/test_world.h"

namespace wr::gfx {
namespace {

// Walks +x by `stride` every physics step; a teleport jumps far in one step.
struct Stepper : Component {
    float stride = 0.1f;
    bool teleport = false;
    Stepper() : Component(kPhysicsStep) {}
    void onPhysics() override {
        const Vec3 p = object().position();
        object().setPosition({p.x + (teleport ? 30.0f : stride), p.y, p.z});
        // One shot: the jump is spent in a single step, and later steps walk by `stride` again.
        teleport = false;
    }
};

// Held sits straight above its parent, so its world x equals Walker's. The tree order Walker,
// Held, Still is also the order of the instances that draw() indexes.
const char* const kWalker = R"({"format": 1, "objects": [
  {"name": "Walker", "components": {"MeshRenderer": {"shape": "Box"}},
   "children": [{"name": "Held", "position": [0, 2, 0], "components": {"MeshRenderer": {"shape": "Sphere"}}}]},
  {"name": "Still", "position": [5, 0, 0], "components": {"MeshRenderer": {"shape": "Box"}}}
]})";

struct Drawn {
    float walker, held, still;
};

class StepBlend : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(world.load(kWalker), "");
        stepper = &world.find("Walker")->addComponent<Stepper>("Stepper");
    }
    // Element 12 is the x translation of the column-major model matrix, and x is the only axis a
    // Stepper moves along.
    Drawn draw() {
        drawScene(world.engine.scene, world.engine.time.frameTime, list,
                  {&world.engine.stepPoses, world.engine.stepAlpha()});
        return {list.instances[0].model.m[12], list.instances[1].model.m[12], list.instances[2].model.m[12]};
    }
    test::TestWorld world;
    Stepper* stepper = nullptr;
    DrawList3D list;
};

TEST_F(StepBlend, DrawnPoseLiesBetweenTheLastTwoStepPosesAndAdvancesEveryFrame) {
    for (const double hz : {60.0, 90.0, 120.0, 144.0}) {
        SCOPED_TRACE(hz);
        float last = -1e9f;
        for (int i = 0; i < 60; ++i) {
            world.engine.frame(1.0 / hz);
            const Drawn d = draw();
            const float now = world.find("Walker")->position().x;
            // With x at 0.3 after the last step and an alpha of 0.25, the figure is drawn at 0.3 -
            // 0.1 * 0.75 = 0.225.
            const float alpha = world.engine.stepAlpha();
            if (now == 0.0f) continue;  // no step has run yet
            // One step behind the game, `alpha` of the way through the last step.
            EXPECT_NEAR(d.walker, now - stepper->stride * (1.0f - alpha), 1e-4f);
            EXPECT_GE(d.walker, now - stepper->stride - 1e-4f);
            EXPECT_LE(d.walker, now + 1e-4f);
            EXPECT_NEAR(d.held, d.walker, 1e-4f) << "what it carries rides with it";
            EXPECT_FLOAT_EQ(d.still, 5.0f);
            if (last > -1e9f) {
                // Strictly greater: a frame that runs no physics step must still move the figure,
                // through alpha alone.
                EXPECT_GT(d.walker, last) << "the figure stood still for a frame at " << hz << " Hz";
            }
            last = d.walker;
        }
    }
}

TEST_F(StepBlend, ATeleportIsDrawnWhereItLandsAndNothingSlidesAfterwards) {
    world.frames(10);
    stepper->teleport = true;
    // A short frame need not contain a physics step, so frames are run until x shows that the 30
    // unit jump has happened.
    world.engine.frame(1.0 / 90.0);
    while (world.find("Walker")->position().x < 20.0f) world.engine.frame(1.0 / 90.0);
    const float landed = world.find("Walker")->position().x;
    EXPECT_FLOAT_EQ(draw().walker, landed) << "no slide across the jump";
    stepper->stride = 0.0f;  // stands still after landing
    world.engine.frame(0.02);
    world.engine.frame(0.005);
    EXPECT_FLOAT_EQ(draw().walker, world.find("Walker")->position().x);
}

TEST_F(StepBlend, WithoutPosesTheSceneIsDrawnAsItStands) {
    world.frames(7, 1.0 / 90.0);
    drawScene(world.engine.scene, world.engine.time.frameTime, list);
    EXPECT_FLOAT_EQ(list.instances[0].model.m[12], world.find("Walker")->position().x);
}

// A camera that follows in physics steps is blended like what it follows: the two keep step.
TEST(StepBlendCamera, AFollowingCameraIsBlendedLikeThePlayerItFollows) {
    test::TestWorld world;
    ASSERT_EQ(world.load(R"({"format": 1, "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "euler": [45, 0, 0],
       "components": {"Camera": {"fieldOfView": 50}}},
      {"name": "Player", "components": {"MeshRenderer": {"shape": "Box"}}}]})"), "");
    // Both take the same stride, so their drawn x agrees only if both are blended by the same
    // alpha. A camera left at its raw position would lead by 0.1 * (1 - alpha).
    auto& cam = world.find("Main Camera")->addComponent<Stepper>("Stepper");
    auto& player = world.find("Player")->addComponent<Stepper>("Stepper");
    cam.stride = player.stride = 0.1f;
    DrawList3D list;
    for (int i = 0; i < 20; ++i) {
        world.engine.frame(1.0 / 120.0);
        const gfx::StepBlend blend{&world.engine.stepPoses, world.engine.stepAlpha()};
        drawScene(world.engine.scene, world.engine.time.frameTime, list, blend);
        const Camera3D c = sceneCamera(world.engine.scene, blend);
        EXPECT_NEAR(c.position.x - list.instances[0].model.m[12], 0.0f, 1e-4f) << "frame " << i;
        EXPECT_NEAR(c.position.y, 10.0f, 1e-4f);
    }
    EXPECT_NEAR(angleBetween(sceneCamera(world.engine.scene).rotation, fromEuler({45, 0, 0})), 0.0f, 0.01f);
}

}  // namespace
}  // namespace wr::gfx
