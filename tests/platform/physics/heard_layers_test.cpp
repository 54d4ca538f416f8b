// Pairs only between colliders one side hears, and standing pairs kept without a test.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/physics_world.h"

namespace wr {
namespace {

using Heard = std::vector<std::string>;
using physics::ColliderDesc;
using physics::ColliderId;
using physics::layerBit;
using physics::PhysicsWorld;
using physics::Shape;
using physics::TriggerPhase;

// Two of these placed 0.3 apart overlap, as their radii add up to 1.0. Whether they pair then
// depends only on layers and hearing.
ColliderDesc trigger(Vec3 at, int layer, physics::LayerMask hears) {
    ColliderDesc d;
    d.shape = Shape::sphere(0.5f);
    d.pose.position = at;
    d.layer = layer;
    d.isTrigger = true;
    d.hears = hears;
    return d;
}

TEST(HeardLayers, APairStandsOnlyWhileOneSideHearsTheOthersLayer) {
    constexpr int kMoney = 4;
    constexpr int kPlayer = 1;
    struct Case {
        const char* what;
        int layerA;
        physics::LayerMask hearsA;
        int layerB;
        physics::LayerMask hearsB;
        bool paired;
    };
    // One listening side is enough, whichever was created first. In the last case a hears layer 3
    // but b is on 1, which gives nothing; b hears layer 4, where a is, so the pair stands.
    const Case cases[] = {
        {"two piles hearing only the player", kMoney, layerBit(kPlayer), kMoney, layerBit(kPlayer), false},
        {"a pile and the player", kMoney, layerBit(kPlayer), kPlayer, 0, true},
        {"the player and a pile", kPlayer, 0, kMoney, layerBit(kPlayer), true},
        {"nobody listens", kMoney, 0, kPlayer, 0, false},
        {"one hears every layer", kMoney, physics::kAllLayers, kMoney, 0, true},
        {"one hears the other's layer among others", kMoney, layerBit(2) | layerBit(kPlayer), kPlayer, 0, true},
        {"both hear only layers neither is on", kMoney, layerBit(2), kPlayer, layerBit(3), false},
        {"only b hears a", kMoney, layerBit(3), kPlayer, layerBit(kMoney), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld world;
        world.create(trigger({0, 0, 0}, c.layerA, c.hearsA));
        world.create(trigger({0.3f, 0, 0}, c.layerB, c.hearsB));
        const auto events = world.resolveTriggers();
        EXPECT_EQ(world.pairs().size(), c.paired ? 1u : 0u);
        // A fresh pair raises a single Enter event, however many of its sides listen.
        EXPECT_EQ(events.size(), c.paired ? 1u : 0u);
        // The same pair when everything moved at once (the one-pass search).
        PhysicsWorld crowd;
        // 600 colliders in couples 10 apart, so each overlaps only its partner. The number has to
        // stay large enough for the one-pass search, which the batched check below confirms.
        for (int i = 0; i < 300; ++i) {
            const Vec3 at{static_cast<float>(i) * 10.0f, 0, 0};
            crowd.create(trigger(at, c.layerA, c.hearsA));
            crowd.create(trigger(at + Vec3{0.3f, 0, 0}, c.layerB, c.hearsB));
        }
        crowd.resolveTriggers();
        EXPECT_TRUE(crowd.lastResolve().batched);
        EXPECT_EQ(crowd.pairs().size(), c.paired ? 300u : 0u);
    }
}

TEST(HeardLayers, ChangingWhatOneSideHearsOrItsLayerEndsOrStartsThePair) {
    PhysicsWorld world;
    // Both are on layer 4 and hear only layer 1, so they overlap without pairing.
    const ColliderId pile = world.create(trigger({0, 0, 0}, 4, layerBit(1)));
    const ColliderId other = world.create(trigger({0.3f, 0, 0}, 4, layerBit(1)));
    world.resolveTriggers();
    EXPECT_TRUE(world.pairs().empty());
    ASSERT_TRUE(world.setLayer(other, 1));  // now it is on the layer the pile hears
    auto events = world.resolveTriggers();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Enter);
    // The pile no longer hears layer 1, and the other one hears layer 1 while the pile is on 4, so
    // neither side listens. Nothing has moved: the change of mask alone has to bring the pair up
    // for another look and end it.
    ASSERT_TRUE(world.setHears(pile, layerBit(2)));
    events = world.resolveTriggers();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Exit);
}

TEST(StandingPairs, UnmovedPairsKeepTheirStayEventsWithoutBeingTestedAgain) {
    PhysicsWorld world;
    const ColliderId a = world.create(trigger({0, 0, 0}, 0, physics::kAllLayers));
    const ColliderId b = world.create(trigger({0.3f, 0, 0}, 0, physics::kAllLayers));
    // A bystander 20 away that overlaps nothing, so the single event expected below must come from
    // a and b.
    world.create(trigger({20, 0, 0}, 0, physics::kAllLayers));
    world.resolveTriggers();
    EXPECT_GT(world.lastResolve().shapeTests, 0u);
    // Stay events must keep coming though no collider is looked at and no shapes are tested: the
    // pair is carried over, which the kept count shows.
    for (int step = 0; step < 5; ++step) {
        const auto events = world.resolveTriggers();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].phase, TriggerPhase::Stay);
        EXPECT_EQ(events[0].a, a);
        EXPECT_EQ(events[0].b, b);
        EXPECT_EQ(world.lastResolve().shapeTests, 0u);
        EXPECT_EQ(world.lastResolve().looked, 0u);
        EXPECT_EQ(world.lastResolve().kept, 1u);
    }
    // Setting the pose it already has is no move.
    world.setPosition(a, {0, 0, 0});
    world.resolveTriggers();
    EXPECT_EQ(world.lastResolve().shapeTests, 0u);
}

TEST(StandingPairs, EitherSideMovingOrSwitchingIsTestedAgain) {
    struct Case {
        const char* what;
        bool second;  // change b rather than a
        // A plain function pointer, so the lambdas in the table cannot capture and must work from
        // the world and id passed in.
        void (*change)(PhysicsWorld&, ColliderId);
        // Compared as a whole and in order, so an empty list means the step must raise no event at
        // all.
        std::vector<TriggerPhase> then;  // events of the step after the change
    };
    // For the sphere shrunk to a point, the offset puts it at x = -0.5, which is 0.8 from b's
    // centre and outside b's radius of 0.5. Switching a collider off ends its pair without an Exit
    // event, unlike moving it away.
    const Case cases[] = {
        {"a moves a little", false, [](PhysicsWorld& w, ColliderId id) { w.setPosition(id, {0.1f, 0, 0}); },
         {TriggerPhase::Stay}},
        {"b moves a little", true, [](PhysicsWorld& w, ColliderId id) { w.setPosition(id, {0.4f, 0, 0}); },
         {TriggerPhase::Stay}},
        {"a teleports away", false, [](PhysicsWorld& w, ColliderId id) { w.setPosition(id, {50, 0, 0}); },
         {TriggerPhase::Exit}},
        {"b turns", true,
         [](PhysicsWorld& w, ColliderId id) { w.setPose(id, {{0.3f, 0, 0}, fromEuler({0, 30, 0})}); },
         {TriggerPhase::Stay}},
        {"b shrinks apart", true, [](PhysicsWorld& w, ColliderId id) { w.setShape(id, Shape::sphere(0.01f)); },
         {TriggerPhase::Stay}},  // 0.3 apart: still inside a's radius
        {"a shrinks to a point", false,
         [](PhysicsWorld& w, ColliderId id) { w.setShape(id, Shape::sphere(0.0f, {-0.5f, 0, 0})); },
         {TriggerPhase::Exit}},
        {"a is switched off", false, [](PhysicsWorld& w, ColliderId id) { w.setEnabled(id, false); }, {}},
        {"b is switched off and on", true,
         [](PhysicsWorld& w, ColliderId id) {
             // Off and on between two resolves still breaks the old pair, so the next step reports
             // Enter rather than Stay.
             w.setEnabled(id, false);
             w.setEnabled(id, true);
         },
         {TriggerPhase::Enter}},
        {"a stops being a trigger", false, [](PhysicsWorld& w, ColliderId id) { w.setTrigger(id, false); },
         {TriggerPhase::Stay}},  // b still is one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld world;
        const ColliderId a = world.create(trigger({0, 0, 0}, 0, physics::kAllLayers));
        const ColliderId b = world.create(trigger({0.3f, 0, 0}, 0, physics::kAllLayers));
        world.resolveTriggers();
        // The first resolve enters the pair and the second lets it rest. Without the second, the
        // counters checked after the change could not be told from those of a new pair.
        world.resolveTriggers();
        ASSERT_EQ(world.lastResolve().shapeTests, 0u);
        c.change(world, c.second ? b : a);
        std::vector<TriggerPhase> got;
        for (const auto& e : world.resolveTriggers()) got.push_back(e.phase);
        EXPECT_EQ(got, c.then);
        // One collider changed, so one is looked at, even when it was switched off or changed
        // twice. Its pair is not counted as kept, because a change on either side rules out
        // carrying it over.
        EXPECT_EQ(world.lastResolve().looked, 1u);
        EXPECT_EQ(world.lastResolve().kept, 0u);
        // Still overlapping (or overlapping again): found by a fresh test, not kept.
        if (!c.then.empty() && c.then[0] != TriggerPhase::Exit) {
            // Asked only of pairs that still stand; for an ended pair the number of shape tests is
            // left open.
            EXPECT_GT(world.lastResolve().shapeTests, 0u);
        }
        // And it rests again afterwards.
        world.resolveTriggers();
        EXPECT_EQ(world.lastResolve().shapeTests, 0u);
    }
}

// A component that hears only some layers is handed only their events, and piles that hear
// only the player never pair with each other.
struct ScenePiles : ::testing::Test, test::PhysicsScene {};

TEST_F(ScenePiles, ComponentsHearOnlyTheLayersTheyNameAndUnheardPilesNeverPair) {
    const int player = scene().layerFromName("Player");
    auto pile = [&](const char* name, Vec3 at) -> Collider& {
        Collider& c = body(name, at, ColliderShape::Box, true, "Hotspot", false);
        // The mask is set before the object is placed, so the first step already sees a pile that
        // listens only to the player.
        c.object().getComponent<test::TriggerLog>()->hearLayers(physics::layerBit(player));
        scene().place(c.object());
        return c;
    };
    pile("PileA", {0, 0, 0});
    pile("PileB", {0.2f, 0, 0});
    pile("PileC", {0.4f, 0, 0});
    // The piles are at most 0.4 apart, yet none is on a layer another one hears, so neither events
    // nor pairs appear.
    EXPECT_EQ(step(), Heard{});
    EXPECT_TRUE(physics.world().pairs().empty());

    // The walker hears every layer, so its own pairs stand, but each pile is told only of it.
    Collider& walker = body("Walker", {0.2f, 0, 0}, ColliderShape::Capsule, false, "Player");
    // Each pair is told to both sides, the pile first and then the walker, with pairs in the order
    // the piles were made. Heard is compared in order, so a change in delivery order fails here
    // too.
    EXPECT_EQ(step(), (Heard{"PileA.log enter Walker@Player", "Walker.log enter PileA@Hotspot",
                             "PileB.log enter Walker@Player", "Walker.log enter PileB@Hotspot",
                             "PileC.log enter Walker@Player", "Walker.log enter PileC@Hotspot"}));
    // Three pairs give the six lines above, since both sides of each one listen.
    EXPECT_EQ(physics.world().pairs().size(), 3u);
    // Turning the walker deaf to the piles' layer leaves only what the piles hear.
    walker.object().getComponent<test::TriggerLog>()->hearLayers(physics::layerBit(scene().layerFromName("Customer")));
    // The pairs still stand because the piles hear the player's layer, so they get Stay rather
    // than a new Enter. The walker's own lines vanish: hearing decides who is told as well as
    // which pairs exist.
    EXPECT_EQ(step(), (Heard{"PileA.log stay Walker@Player", "PileB.log stay Walker@Player",
                             "PileC.log stay Walker@Player"}));
    // Far outside the piles, so all three pairs end. The walker is still deaf to their layer and
    // gets no exit lines.
    walker.object().setPosition({30, 0, 0});
    EXPECT_EQ(step(), (Heard{"PileA.log exit Walker@Player", "PileB.log exit Walker@Player",
                             "PileC.log exit Walker@Player"}));
    EXPECT_TRUE(physics.world().pairs().empty());
}

}  // namespace
}  // namespace wr
