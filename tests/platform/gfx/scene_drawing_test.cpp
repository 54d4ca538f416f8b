/*
 * Covers how a scene becomes a 3D draw list and which camera views it. Most tests load a level
 * from JSON text into a TestWorld, change an object or two, then call drawScene with the scene and
 * a time and read the instances and shadows it put in a DrawList3D. Instances come out in level
 * order, so the tests pick them by index, and reordering objects in a level means changing those
 * indexes. The camera tests read the pose from the live object, and check the fit to a screen's
 * aspect on a bare Camera3D with no world.
 */
#include "platform/gfx/scene_drawing.h"

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/audio/particle_effect.h"
#include "platform/gfx/spark_drawing.h"
#include "support/test_world.h"

namespace wr::gfx {
namespace {

// Marker and Child are there to be dropped, each for its own reason: Ghost's colour has alpha 0,
// and Child is active itself but sits under an inactive parent. Bed has both its own transform and
// its parent's, so a mistake in the order of scaling and moving shows in its position.
const char* const kLevel = R"({"format": 1,
  "materials": {"Red": {"color": [1, 0, 0]}, "Ghost": {"color": [1, 1, 1, 0]}},
  "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [1, 12, -9], "euler": [50, 10, 0],
   "components": {"Camera": {"fieldOfView": 40}}},
  {"name": "Parent", "position": [10, 0, 0], "scale": [2, 1, 1], "children": [
    {"name": "Bed", "position": [1, 0, 0], "scale": [1, 3, 1],
     "components": {"MeshRenderer": {"shape": "Capsule", "material": "Red", "size": [0.5, 2, 0.5],
                                     "center": [0, 1, 0], "castShadow": true}}}]},
  {"name": "Marker", "components": {"MeshRenderer": {"shape": "Box", "material": "Ghost"}}},
  {"name": "Off", "active": false, "children": [
    {"name": "Child", "components": {"MeshRenderer": {"shape": "Box", "material": "Red"}}}]},
  {"name": "Odd", "components": {"MeshRenderer": {"shape": "Plane", "material": "Red", "size": [20, 1, 4]}}}
]})";

TEST(SceneDrawing, RenderersBecomeSizedPrimitivesInWorldSpace) {
    test::TestWorld world;
    // load returns an error text, empty on success. ASSERT ends the test there, so nothing below
    // looks up objects in a level that failed to load.
    ASSERT_EQ(world.load(kLevel), "");
    // The game may name a material the level lacks: it still draws, in a neutral grey.
    world.find("Odd")->getComponent<MeshRenderer>()->material = "Nowhere";
    DrawList3D list;
    drawScene(world.engine.scene, 0.0, list);
    // The level holds four renderers. Bed and Odd are left, in that order, and the indexes 0 and 1
    // below depend on it.
    ASSERT_EQ(list.instances.size(), 2u) << "invisible and inactive renderers are left out";

    const Instance3D& bed = list.instances[0];
    EXPECT_EQ(bed.shape, Shape::Capsule);
    EXPECT_FLOAT_EQ(bed.color.r, 1.0f);
    EXPECT_FLOAT_EQ(bed.color.g, 0.0f);
    // Parent (x 10, scale x2) then child (x 1, scale y3); centre (0,1,0) in the child's space.
    const Vec3 centre = transformPoint(bed.model, {0, 0, 0});
    EXPECT_NEAR(centre.x, 12.0f, 1e-4f);
    // The centre's y of 1 is scaled by the child's 3, giving 3. Adding the centre after scaling
    // would give 1.
    EXPECT_NEAR(centre.y, 3.0f, 1e-4f);
    // Unit capsule is 1 wide and 2 tall: size 0.5 x 2 under scale (2, 3, 1).
    EXPECT_NEAR(length(transformDirection(bed.model, {1, 0, 0})), 1.0f, 1e-4f);
    // Size 2 over a unit height of 2 is a factor of 1, times the scale of 3: the unit capsule's
    // full height of 2 becomes 6.
    EXPECT_NEAR(length(transformDirection(bed.model, {0, 2, 0})), 6.0f, 1e-4f);
    ASSERT_EQ(list.shadows.size(), 1u);
    EXPECT_NEAR(list.shadows[0].position.x, 12.0f, 1e-4f);
    // The shadow keeps the bed's x but lies down by the floor, although the bed's centre is at y
    // 3.
    EXPECT_LT(list.shadows[0].position.y, 0.1f);

    const Instance3D& plane = list.instances[1];
    EXPECT_EQ(plane.shape, Shape::Plane);
    EXPECT_FLOAT_EQ(plane.color.r, kMissingMaterial.r);
    // The unit plane is 10 across.
    EXPECT_NEAR(length(transformDirection(plane.model, {10, 0, 0})), 20.0f, 1e-4f);
    // Depth 4 over the unit plane's 10 is a factor of 0.4, separate from the factor of 2 along x.
    EXPECT_NEAR(length(transformDirection(plane.model, {0, 0, 10})), 4.0f, 1e-4f);
}

TEST(SceneDrawing, CameraIsTheMainCameraObject) {
    test::TestWorld world;
    ASSERT_EQ(world.load(kLevel), "");
    // Moved after loading, so the camera has to follow the live object: the level text still says
    // (1, 12, -9).
    world.find("Main Camera")->setPosition({3, 20, -5});
    const Camera3D cam = sceneCamera(world.engine.scene);
    EXPECT_TRUE(approxEqual(cam.position, {3, 20, -5}));
    EXPECT_NEAR(angleBetween(cam.rotation, fromEuler({50, 10, 0})), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(cam.fovYDegrees, 40.0f);
}

TEST(SceneDrawing, NarrowScreensWidenTheViewToKeepTheFramedSidesDownToThreeByFour) {
    Camera3D framed;
    framed.fovYDegrees = 30.0f;
    // Half the 30 degree view is 15, and its tangent is the half-height at depth 1; times the
    // aspect it is the half-width. Keeping that width on another aspect means a half-height of
    // sides / aspect, hence the 2 * atan(sides / aspect) in the cases. Below 3:4 the divisor stays
    // 0.75, so 390 / 844 (about 0.46) expects the same angle as 0.75.
    const float sides = std::tan(15.0f * kDegToRad) * kFramedAspect;  // half-width per unit of depth
    struct Case {
        const char* what;
        float aspect, fovY;
    };
    const Case cases[] = {
        {"the framed shape", kFramedAspect, 30.0f},
        {"wider than framed", 2.5f, 30.0f},
        {"square: sides kept", 1.0f, 2.0f * std::atan(sides) / kDegToRad},
        {"a 5:4 screen: sides kept", 1.25f, 2.0f * std::atan(sides / 1.25f) / kDegToRad},
        {"a 3:4 screen: sides kept", 0.75f, 2.0f * std::atan(sides / 0.75f) / kDegToRad},
        {"portrait phone: the 3:4 view", 390.0f / 844.0f, 2.0f * std::atan(sides / 0.75f) / kDegToRad},
        {"a sliver: the 3:4 view", 0.02f, 2.0f * std::atan(sides / 0.75f) / kDegToRad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Camera3D cam = fitToAspect(framed, c.aspect);
        EXPECT_NEAR(cam.fovYDegrees, c.fovY, 1e-3f);
        // The fit changes only the angle; the camera does not back away to get more in.
        EXPECT_TRUE(approxEqual(cam.position, framed.position));
    }
    // A wide framing on a square screen stops where the projection breaks down.
    framed.fovYDegrees = 130.0f;
    EXPECT_FLOAT_EQ(fitToAspect(framed, 1.0f).fovYDegrees, kWidestFovY);
    // A level framed wider than the limit is never narrowed.
    framed.fovYDegrees = 155.0f;
    // The limit holds back widening only. Clamping the final angle without regard to the framed
    // one would cut 155 down to kWidestFovY.
    EXPECT_FLOAT_EQ(fitToAspect(framed, 0.5f).fovYDegrees, 155.0f);
}

// What stands on the floor gets a contact shadow; a wall, a raised shelf and a decal do not.
// Wide slabs and planes are tiled floors; small planes are rounded decals.
TEST(SceneDrawing, PropsOnTheFloorGetContactShadowsAndFloorsAndPadsTheirPatterns) {
    test::TestWorld world;
    ASSERT_EQ(world.load(R"({"format": 1, "materials": {"Zone": {"color": [0, 1, 0, 0.5]}}, "objects": [
      {"name": "Floor", "components": {"MeshRenderer": {"shape": "Box", "size": [30, 0.2, 24], "center": [0, -0.1, 0]}}},
      {"name": "Crate", "position": [2, 0, 0], "components": {"MeshRenderer": {"shape": "Box", "size": [1, 1, 1], "center": [0, 0.5, 0]}}},
      {"name": "Wall", "components": {"MeshRenderer": {"shape": "Box", "size": [20, 3, 0.3], "center": [0, 1.5, 0]}}},
      {"name": "Shelf", "position": [0, 2, 0], "components": {"MeshRenderer": {"shape": "Box", "size": [1, 0.3, 1]}}},
      {"name": "Pad", "components": {"MeshRenderer": {"shape": "Plane", "material": "Zone", "size": [2, 1, 2]}}}
    ]})"), "");
    DrawList3D list;
    drawScene(world.engine.scene, 0.0, list);
    ASSERT_EQ(list.instances.size(), 5u);
    // The crate's base is at 0.5 - 0.5 = 0. The wall's base is at 0 too, so height alone cannot
    // decide: its 20 unit length has to rule it out. The shelf's base is at 2 - 0.15 = 1.85.
    ASSERT_EQ(list.shadows.size(), 1u) << "only the crate stands on the floor";
    EXPECT_NEAR(list.shadows[0].position.x, 2.0f, 1e-4f);
    EXPECT_EQ(list.instances[0].pattern, Pattern::FloorTiles);
    EXPECT_EQ(list.instances[1].pattern, Pattern::None);
    // The floor is a box and the pad a plane, yet both get a pattern. The pad is only 2 x 2, so it
    // is a decal and not tiles.
    EXPECT_EQ(list.instances[4].pattern, Pattern::Decal);
}

// The capsule is 1.8 tall and centred at 0.9, so the feet are at y 0 and the top of the head at
// 1.8. The animator starts with no booleans set, which is the standing pose.
const char* const kPerson = R"({"format": 1, "objects": [
  {"name": "Person", "position": [0, 0, 5], "components": {
     "Animator": {"bools": {}},
     "MeshRenderer": {"shape": "Capsule", "size": [0.8, 1.8, 0.8], "center": [0, 0.9, 0], "castShadow": true}}}]})";

TEST(SceneDrawing, CharactersArePosedFromTheirAnimationBooleans) {
    test::TestWorld world;
    ASSERT_EQ(world.load(kPerson), "");
    auto* anim = world.find("Person")->getComponent<Animator>();
    DrawList3D list;
    // Draws the whole scene again at time t into the shared list and returns the top of the head,
    // half a unit above the centre of its shape. The list keeps the last pose drawn, which the
    // size check below reads.
    const auto bodyTop = [&](double t) {
        drawScene(world.engine.scene, t, list);
        return transformPoint(list.instances.back().model, {0, 0.5f, 0});  // the head comes last
    };
    const Vec3 standing = bodyTop(0.3);
    EXPECT_NEAR(standing.y, 1.8f, 1e-4f);
    EXPECT_GT(list.instances.size(), 6u) << "legs, body, arms, eyes and a head";

    anim->SetBool("IsWalking", true);
    float highest = 0.0f;
    // Takes the highest of about twenty samples over a second, since a single moment could fall at
    // the bottom of the bob.
    for (double t = 0.0; t < 1.0; t += 0.05) highest = std::max(highest, bodyTop(t).y);
    EXPECT_GT(highest, 1.82f) << "walking bobs";

    // Walking is switched off first, so the pose measured next comes from IsPicked alone.
    anim->SetBool("IsWalking", false);
    anim->SetBool("IsPicked", true);
    const Vec3 lying = bodyTop(0.3);
    EXPECT_LT(lying.y, 1.3f) << "picked up: lying back, the head raised a little";
    // The person stands at z 5. Lying down carries the head more than 0.6 along z, and either
    // direction passes.
    EXPECT_GT(std::fabs(lying.z - 5.0f), 0.6f);
}

}  // namespace
}  // namespace wr::gfx

namespace wr::gfx {
namespace {

TEST(SceneDrawing, APlayedEffectBurstsBrieflyAboveItsObject) {
    test::TestWorld world;
    ASSERT_EQ(world.load(R"({"objects": [{"name": "Desk", "position": [4, 0, 2],
                                           "components": {"ParticleEffect": {}}}]})"), "");
    auto& fx = *world.find("Desk")->getComponent<ParticleEffect>();
    DrawList3D list;
    // The desk has no MeshRenderer, so whatever is drawn in this test is a spark.
    drawScene(world.engine.scene, 1.0, list);
    EXPECT_TRUE(list.instances.empty()) << "never played";

    // The effect starts at the game time of Play, so the clock is moved on first. The times given
    // to drawScene below are on that same clock.
    world.frames(6);  // game time 0.1
    fx.Play();
    struct Case { double at; bool sparks; };
    // The burst includes its first moment and excludes its last: at exactly 0.1 + kSparkSeconds
    // nothing is left. That case also needs drawScene to clear what the previous call put in the
    // list.
    for (const Case c : {Case{0.1, true}, Case{0.5, true}, Case{0.1 + kSparkSeconds, false}}) {
        drawScene(world.engine.scene, c.at, list);
        EXPECT_EQ(!list.instances.empty(), c.sparks) << "at " << c.at;
        for (const Instance3D& s : list.instances) {
            const Vec3 p = transformPoint(s.model, {0, 0, 0});
            // Height is set to 0 so that only the distance across the floor from the desk counts;
            // the height has its own check.
            EXPECT_LT(distance({p.x, 0, p.z}, Vec3{4, 0, 2}), 1.6f);
            EXPECT_GT(p.y, 0.0f);
        }
    }
}

}  // namespace
}  // namespace wr::gfx
