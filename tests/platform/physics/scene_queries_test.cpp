/*
 * Runs sphere queries and CharacterMover through a live scene, where ScenePhysics carries objects,
 * colliders and level data into the physics world. Query tests build objects with body() and,
 * where something has changed, run step() before asking again, so that the world can catch up.
 * Movers are different: Move() acts at once and writes the object's position, so those tests run
 * no step. The last tests cover the system's lifetime and the loading of colliders from level
 * text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/character_mover_component.h"

namespace wr {
namespace {

struct SceneQueries : ::testing::Test, test::PhysicsScene {
    std::vector<std::string> names(const std::vector<Collider*>& hits) {
        std::vector<std::string> out;
        for (Collider* c : hits) out.push_back(c->object().name());
        return out;
    }
};

using Names = std::vector<std::string>;

TEST_F(SceneQueries, SphereQueryFindsSolidsAndTriggersByLayerInCreationOrder) {
    body("Bed", {1, 0, 0}, ColliderShape::Box, false, "Hotspot");
    body("Patient", {0, 0, 1}, ColliderShape::Capsule, true, "Customer");
    body("Player", {-1, 0, 0}, ColliderShape::Capsule, false, "Player");
    body("FarAway", {9, 0, 0}, ColliderShape::Sphere, true, "Customer");
    std::vector<Collider*> hits;
    struct Case {
        physics::LayerMask mask;
        Names expected;
    };
    const int customer = scene().layerFromName("Customer");
    const int player = scene().layerFromName("Player");
    const Case cases[] = {
        {physics::kAllLayers, {"Bed", "Patient", "Player"}},
        {physics::layerBit(customer), {"Patient"}},
        {physics::layerBit(customer) | physics::layerBit(player), {"Patient", "Player"}},
        {0, {}},
    };
    // No step has run yet: placing an object is enough for queries to find its collider. Mask 0
    // holds no layer and so matches nothing.
    for (const Case& c : cases) {
        physics::OverlapSphere(world.engine, {0, 0, 0}, 1.0f, hits, c.mask);
        EXPECT_EQ(names(hits), c.expected) << "mask " << c.mask;
    }
}

// Moves its object to `to` in one phase of the frame and records what a sphere query at `to` finds in physics steps.
struct MoveThenSense : Component {
    enum class Phase { Frame, Late, Between } phase = Phase::Frame;
    Vec3 to{};
    bool armed = false;
    std::vector<std::size_t> found;  // one count per physics step
    std::vector<Collider*> hits;
    // Asks for all three steps, but moves only in the one chosen by phase; Between matches neither
    // callback, and the test calls move() itself.
    MoveThenSense() : Component(kPhysicsStep | kFrameStep | kLateStep) {}
    void move() {
        if (armed) object().setPosition(to);
        armed = false;
    }
    void onFrame() override { if (phase == Phase::Frame) move(); }
    void onLate() override { if (phase == Phase::Late) move(); }
    void onPhysics() override { found.push_back(physics::OverlapSphere(engine(), to, 0.3f, hits)); }
};

TEST_F(SceneQueries, AQueryInAPhysicsStepSeesObjectsWhereTheyWereMovedSinceTheLastStep) {
    using Phase = MoveThenSense::Phase;
    for (const Phase phase : {Phase::Frame, Phase::Late, Phase::Between}) {
        SCOPED_TRACE(static_cast<int>(phase));
        test::PhysicsScene s;
        Collider& patient = s.body("Patient", {0, 0, 0}, ColliderShape::Capsule, false, "Customer");
        auto& probe = patient.object().addComponent<MoveThenSense>("MoveThenSense");
        probe.phase = phase;
        probe.to = {6, 0, 0};
        s.step();
        probe.found.clear();
        probe.armed = true;
        if (phase == Phase::Between) probe.move();
        s.step();  // the move lands after this frame's physics step, unless made between frames
        s.step();
        // Physics steps come before onFrame and onLate in a frame, so a move made there is missed
        // by the first step and seen by the second: {0, 1}. A move between frames is seen by both.
        const std::vector<std::size_t> expected = phase == Phase::Between ? std::vector<std::size_t>{1, 1}
                                                                          : std::vector<std::size_t>{0, 1};
        EXPECT_EQ(probe.found, expected);
    }
}

TEST_F(SceneQueries, QueryWithoutAPhysicsSystemFindsNothing) {
    Engine bare;
    // The null entry shows that hits are cleared even when the engine has no physics system.
    std::vector<Collider*> hits{nullptr};
    EXPECT_EQ(physics::OverlapSphere(bare, {0, 0, 0}, 100.0f, hits), 0u);
    EXPECT_TRUE(hits.empty());
}

TEST_F(SceneQueries, LayerChangesReachTheWorldAtTheNextStep) {
    Collider& c = body("Patient", {0, 0, 0}, ColliderShape::Sphere, false, "Customer");
    const auto playerMask = physics::layerBit(scene().layerFromName("Player"));
    std::vector<Collider*> hits;
    EXPECT_EQ(physics::OverlapSphere(world.engine, {0, 0, 0}, 1.0f, hits, playerMask), 0u);
    // The mask asks for Player only, so the same query goes from no hit to one purely through the
    // layer change.
    c.object().setLayer(scene().layerFromName("Player"));
    step();
    EXPECT_EQ(physics::OverlapSphere(world.engine, {0, 0, 0}, 1.0f, hits, playerMask), 1u);
}

TEST_F(SceneQueries, CollidersFollowEveryKindOfChangeToTheirPlaceAndShape) {
    // The world only hears of a collider again when something it is made from changed.
    struct Case {
        const char* what;
        std::function<void(GameObject& holder, GameObject& child, Collider& c)> change;
        Vec3 nowAt;  // a point the collider reaches only after the change
    };
    // The child starts at (0, 0, 2) with radius 0.5, so a query of radius 0.6 finds it up to 1.1
    // away. A quarter turn of the parent takes it to (2, 0, 0) and fivefold scale to (0, 0, 10).
    // The grown radius reaches 6 + 0.6 = 6.6, past the 5 units to its point.
    const Case cases[] = {
        {"the parent moved", [](GameObject& h, GameObject&, Collider&) { h.setLocalPosition({5, 0, 0}); }, {5, 0, 2}},
        {"the parent turned", [](GameObject& h, GameObject&, Collider&) { h.setLocalEulerAngles({0, 90, 0}); }, {2, 0, 0}},
        {"the parent grew", [](GameObject& h, GameObject&, Collider&) { h.setLocalScale({5, 5, 5}); }, {0, 0, 10}},
        {"the child moved", [](GameObject&, GameObject& ch, Collider&) { ch.setPosition({5, 0, 2}); }, {5, 0, 2}},
        {"a new parent", [](GameObject&, GameObject& ch, Collider&) {
             // Passing false keeps the local offset (0, 0, 2), which under Far at (5, 0, 0) gives
             // (5, 0, 2); keeping the world position would leave the child where it was.
             ch.setParent(ch.scene().find("Far"), false);
         }, {5, 0, 2}},
        {"the radius grew", [](GameObject&, GameObject&, Collider& c) { c.radius = 6.0f; }, {5, 0, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        test::PhysicsScene s;
        GameObject& holder = s.scene().createObject("Holder");
        GameObject& far = s.scene().createObject("Far");
        far.setLocalPosition({5, 0, 0});
        s.scene().place(holder);
        s.scene().place(far);
        // Left unplaced so that radius and parent are set before the collider first enters the
        // world.
        Collider& c = s.body("Child", {0, 0, 2}, ColliderShape::Sphere, false, "Customer", false);
        c.radius = 0.5f;
        c.object().setParent(&holder, false);
        s.scene().place(c.object());
        s.step();
        std::vector<Collider*> hits;
        // The point must be empty before the change, or the hit afterwards would prove nothing.
        ASSERT_EQ(physics::OverlapSphere(s.world.engine, k.nowAt, 0.6f, hits), 0u);
        k.change(holder, c.object(), c);
        s.step();
        EXPECT_EQ(physics::OverlapSphere(s.world.engine, k.nowAt, 0.6f, hits), 1u) << "seen where it is now";
    }
}

struct SceneMover : SceneQueries {
    CharacterMover& walker(Vec3 at) {
        Collider& c = body("Walker", at, ColliderShape::Capsule, false, "Player", false);
        c.radius = 0.4f;
        auto& m = c.object().addComponent<CharacterMover>("CharacterMover");
        scene().place(c.object());
        return m;
    }
    void wall(Vec3 at, Vec3 size, bool trigger = false) {
        Collider& c = body("Wall", at, ColliderShape::Box, trigger, "Default", false);
        c.size = size;
        scene().place(c.object());
    }
};

TEST_F(SceneMover, SlidesAlongAWallAndWritesTheObjectsPosition) {
    wall({2, 1, 0}, {1, 2, 20});  // face at x = 1.5
    CharacterMover& m = walker({0.5f, 1, 0});
    // Unhindered, the walk would end at x = 3.5. The wall stops x at 1.5 - 0.4 = 1.1, while the 3
    // units along z are kept.
    const physics::MoveResult r = m.Move({3, 0, 3});
    EXPECT_TRUE(r.moved);
    EXPECT_TRUE(r.touched);
    const Vec3 p = m.object().position();
    EXPECT_NEAR(p.x, 1.1f, 1e-3f);  // radius 0.4 from the face
    EXPECT_NEAR(p.z, 3.0f, 1e-3f);  // the slide keeps the motion along the wall
    EXPECT_FLOAT_EQ(p.y, 1.0f);
}

TEST_F(SceneMover, TriggersAndSwitchedOffWallsDoNotBlock) {
    wall({2, 1, 0}, {1, 2, 20}, true);
    Collider& off = body("Off", {4, 1, 0}, ColliderShape::Box, false, "Default", false);
    off.size = {1, 2, 20};
    off.setEnabled(false);
    scene().place(off.object());
    CharacterMover& m = walker({0, 1, 0});
    // The path from 0 to 6 crosses both walls, the trigger at 1.5 to 2.5 and the switched-off one
    // at 3.5 to 4.5.
    m.Move({6, 0, 0});
    EXPECT_NEAR(m.object().position().x, 6.0f, 1e-4f);
}

TEST_F(SceneMover, SwitchedOffMoverDoesNothing) {
    CharacterMover& m = walker({0, 1, 0});
    m.setEnabled(false);
    EXPECT_FALSE(m.Move({1, 0, 0}).moved);
    EXPECT_FLOAT_EQ(m.object().position().x, 0.0f);
    m.setEnabled(true);
    EXPECT_TRUE(m.Move({1, 0, 0}).moved);
    EXPECT_FLOAT_EQ(m.object().position().x, 1.0f);
}

TEST_F(SceneMover, StartsFromWhereTheObjectWasPlacedByHand) {
    wall({2, 1, 0}, {1, 2, 20});
    CharacterMover& m = walker({0, 1, 0});
    // Move() has to start from the object's present position. From the old one at x = 0 it would
    // end at 1 instead of 6.
    m.object().setPosition({5, 1, 0});  // beyond the wall, no physics step in between
    m.Move({1, 0, 0});
    EXPECT_NEAR(m.object().position().x, 6.0f, 1e-4f);
}

TEST_F(SceneMover, KeepsItsHeightAndMovesFreelyWithoutACollider) {
    GameObject& o = scene().createObject("Loose");
    auto& m = o.addComponent<CharacterMover>("CharacterMover");
    scene().place(o);
    // The 5 units upward are dropped, so y stays 0; x and z are applied in full, as there is no
    // collider to test against walls.
    m.Move({1, 5, 2});
    EXPECT_TRUE(approxEqual(o.position(), {1, 0, 2}));
}

TEST(PhysicsLifetime, SystemTakesEarlierCollidersAndLetsGoBeforeTheScene) {
    test::TestWorld world;
    GameObject& o = world.engine.scene.createObject("Early");
    auto& c = o.addComponent<Collider>("Collider");
    world.engine.scene.place(o);
    EXPECT_FALSE(c.inWorld());
    {
        // The system takes in colliders placed before it existed. The inner scope ends it while
        // the scene still lives, and its destructor must then clear engine.physics and release the
        // colliders.
        ScenePhysics physics(world.engine);
        EXPECT_EQ(world.engine.physics, &physics);
        EXPECT_TRUE(c.inWorld());
        EXPECT_EQ(physics.colliderCount(), 1u);
    }
    EXPECT_EQ(world.engine.physics, nullptr);
    EXPECT_FALSE(c.inWorld());
    world.engine.frame(0.05);  // no system: steps run, nothing breaks
}

TEST(PhysicsLevel, LevelFieldsReachTheWorldAndTheDump) {
    test::TestWorld world;
    registerPhysicsTypes(world.registry);
    ScenePhysics physics(world.engine);
    const std::string error = world.load(R"({
      "layers": ["Default", "Ground"],
      "objects": [
        { "name": "Floor", "layer": "Ground", "scale": [2, 1, 1],
          "components": { "Collider": { "shape": "Box", "size": [10, 0.2, 4], "center": [0, -0.1, 0] },
                          "Body": { "frozen": true } } },
        { "name": "Zone", "position": [3, 0, 0],
          "components": { "Collider": { "shape": "Sphere", "radius": 1.5, "isTrigger": true, "enabled": false } } }
      ] })");
    ASSERT_EQ(error, "");
    const Collider* floor = world.find("Floor")->getComponent<Collider>();
    ASSERT_TRUE(floor->inWorld());
    const physics::ColliderDesc* d = physics.world().desc(floor->id());
    // Half of size times the object's scale: 10 / 2 * 2 = 10 in x, 0.2 / 2 = 0.1 in y, 4 / 2 = 2
    // in z.
    EXPECT_TRUE(approxEqual(d->shape.halfExtents, {10, 0.1f, 2}));
    EXPECT_TRUE(approxEqual(d->shape.center, {0, -0.1f, 0}));
    // Ground is the second name in the level's layer list, so its index is 1.
    EXPECT_EQ(d->layer, 1);
    const Collider* zone = world.find("Zone")->getComponent<Collider>();
    // A disabled collider stays out of the world, yet its other fields are loaded and can be
    // dumped.
    EXPECT_FALSE(zone->inWorld());
    EXPECT_TRUE(zone->isTrigger);
    const ComponentType* type = world.registry.find("Collider");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->field("shape")->dump(*zone), "Sphere");
    EXPECT_EQ(type->field("enabled")->dump(*zone), false);
    EXPECT_EQ(type->field("isTrigger")->dump(*zone), true);
}

TEST(PhysicsLevel, ANegativeRadiusIsALoadError) {
    test::TestWorld world;
    registerPhysicsTypes(world.registry);
    ScenePhysics physics(world.engine);
    // The message names the file, object, component and field, so a level author can find the bad
    // value.
    EXPECT_EQ(world.load(R"({"objects": [{"name": "Bad", "components": {"Collider": {"shape": "Sphere", "radius": -1}}}]})"),
              "test.json: object 'Bad', component 'Collider', field 'radius': must not be negative");
}

}  // namespace
}  // namespace wr
