/*
 * Follows trigger events through the scene and compares the journal, line by line, with what
 * should be heard. TriggerLog components write a line for each enter, stay and exit, and step()
 * clears the journal before it runs a frame, so each comparison covers that frame alone. The tests
 * move, switch off, deactivate or destroy objects between steps and from inside a handler. The
 * last ones check which colliders may pair and, by sphere queries, the shape of a scaled and
 * turned object.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace wr {
namespace {

using Heard = std::vector<std::string>;
using test::TriggerLog;

struct SceneTriggers : ::testing::Test, test::PhysicsScene {
    const Vec3 far{40, 0, 0};
};

TEST_F(SceneTriggers, EnterStayExitReachEveryComponentOfBothObjectsStepByStep) {
    Collider& zone = body("Zone", {0, 0, 0}, ColliderShape::Sphere, true, "Hotspot");
    // A second listener on the same object shows that an event goes to each component that asked,
    // in the order they were added.
    auto& second = zone.object().addComponent<TriggerLog>("TriggerLog");
    second.journal = &journal;
    second.label = "second";
    Collider& walker = body("Walker", far, ColliderShape::Capsule, false, "Player");

    EXPECT_EQ(step(), Heard{});
    // Both radii are 0.5, so at 0.6 apart the shapes overlap; at 40 they are far from it.
    walker.object().setPosition({0.6f, 0, 0});
    EXPECT_EQ(step(), (Heard{"Zone.log enter Walker@Player", "Zone.second enter Walker@Player",
                             "Walker.log enter Zone@Hotspot"}));
    // Three physics steps in one frame: one stay per step.
    EXPECT_EQ(step(3), (Heard{"Zone.log stay Walker@Player", "Zone.second stay Walker@Player",
                              "Walker.log stay Zone@Hotspot", "Zone.log stay Walker@Player",
                              "Zone.second stay Walker@Player", "Walker.log stay Zone@Hotspot",
                              "Zone.log stay Walker@Player", "Zone.second stay Walker@Player",
                              "Walker.log stay Zone@Hotspot"}));
    walker.object().setPosition(far);
    EXPECT_EQ(step(), (Heard{"Zone.log exit Walker@Player", "Zone.second exit Walker@Player",
                             "Walker.log exit Zone@Hotspot"}));
    EXPECT_EQ(step(), Heard{});
}

TEST_F(SceneTriggers, OnlyComponentsThatAskedHearTriggerEventsAndUnheardPairsAreNotKept) {
    // Overrides the handler without asking for trigger events.
    struct Deaf : Component {
        std::vector<std::string>* journal = nullptr;
        void onTriggerEnter(Collider&) override { journal->push_back("deaf heard"); }
    };
    Collider& zone = body("Zone", {0, 0, 0}, ColliderShape::Sphere, true, "Hotspot");
    // Deaf gives Component no event flags, so its override must not be called even though Zone's
    // log beside it hears the event.
    zone.object().addComponent<Deaf>("Deaf").journal = &journal;
    body("Walker", {0.6f, 0, 0}, ColliderShape::Capsule, false, "Player");
    EXPECT_EQ(step(), (Heard{"Zone.log enter Walker@Player", "Walker.log enter Zone@Hotspot"}));

    // Two patients with nothing listening: no pair is looked for, so none stands.
    auto silent = [&](const char* name, Vec3 at) {
        GameObject& o = scene().createObject(name);
        o.setPosition(at);
        auto& c = o.addComponent<Collider>("Collider");
        c.shape = ColliderShape::Capsule;
        c.isTrigger = true;
        scene().place(o);
    };
    silent("PatientA", {20, 0, 0});
    silent("PatientB", {20.3f, 0, 0});
    EXPECT_EQ(step(), (Heard{"Zone.log stay Walker@Player", "Walker.log stay Zone@Hotspot"}));
    // The one pair kept is Zone with Walker; the patients have no listener on either side.
    EXPECT_EQ(physics.world().pairs().size(), 1u);
}

TEST_F(SceneTriggers, TheOtherBodysLayerIsReadableFromItsCollider) {
    struct LayerReader : Component {
        LayerReader() : Component(kTriggerEvents) {}
        int seen = -1;
        void onTriggerEnter(Collider& other) override { seen = other.object().layer(); }
    };
    Collider& zone = body("Zone", {0, 0, 0}, ColliderShape::Box, true, "Hotspot");
    auto& reader = zone.object().addComponent<LayerReader>("LayerReader");
    body("Patient", {0.2f, 0, 0}, ColliderShape::Capsule, false, "Customer");
    step();
    EXPECT_EQ(reader.seen, scene().layerFromName("Customer"));
}

TEST_F(SceneTriggers, TwoSolidBodiesAreSilentUntilOneTurnsTrigger) {
    // At 0.5 apart with radii of 0.5 they overlap from the start and never move, so the trigger
    // flag alone opens and closes the pair.
    Collider& a = body("A", {0, 0, 0}, ColliderShape::Sphere, false);
    body("B", {0.5f, 0, 0}, ColliderShape::Sphere, false);
    EXPECT_EQ(step(), Heard{});
    a.setTrigger(true);
    EXPECT_EQ(step(), (Heard{"A.log enter B@Default", "B.log enter A@Default"}));
    // With no trigger left the pair ends, and it does so with an exit, unlike a pair whose
    // collider is switched off.
    a.setTrigger(false);
    EXPECT_EQ(step(), (Heard{"A.log exit B@Default", "B.log exit A@Default"}));
}

TEST_F(SceneTriggers, EndingAPairFromOutsideIsSilentAndComingBackEntersAgain) {
    struct Case {
        const char* what;
        void (*end)(Collider&);
        void (*restore)(Collider&);
    };
    const Case cases[] = {
        {"collider switched off", [](Collider& c) { c.setEnabled(false); },
         [](Collider& c) { c.setEnabled(true); }},
        {"object deactivated", [](Collider& c) { c.object().setActive(false); },
         [](Collider& c) { c.object().setActive(true); }},
        {"parent deactivated", [](Collider& c) { c.object().parent()->setActive(false); },
         [](Collider& c) { c.object().parent()->setActive(true); }},
    };
    for (const Case& k : cases) {
        test::PhysicsScene s;
        s.body("Zone", {0, 0, 0}, ColliderShape::Sphere, true);
        Collider& walker = s.body("Walker", {0.3f, 0, 0}, ColliderShape::Capsule, false, "Player", false);
        GameObject& holder = s.scene().createObject("Holder");
        s.scene().place(holder);
        walker.object().setParent(&holder);
        s.scene().place(walker.object());
        EXPECT_EQ(s.step().size(), 2u) << k.what;
        k.end(walker);
        EXPECT_EQ(s.step(2), Heard{}) << k.what;
        k.restore(walker);
        // An enter and not a stay: the pair was forgotten when it was ended, though neither body
        // moved.
        EXPECT_EQ(s.step(), (Heard{"Zone.log enter Walker@Player", "Walker.log enter Zone@Default"})) << k.what;
    }
}

TEST_F(SceneTriggers, ADestroyedBodyHearsNothingMoreAndLeavesNoExit) {
    Collider& zone = body("Zone", {0, 0, 0}, ColliderShape::Sphere, true);
    Collider& walker = body("Walker", {0.3f, 0, 0}, ColliderShape::Capsule, false, "Player");
    step();
    scene().destroy(walker.object());
    // The destroy lands at the end of the frame; its physics steps already skip the body.
    EXPECT_EQ(step(3), Heard{});
    EXPECT_EQ(step(), Heard{});
    EXPECT_EQ(physics.colliderCount(), 1u);
    EXPECT_TRUE(zone.inWorld());
}

// On entering, does one thing to a body and writes what it did to the journal.
struct Meddler : Component {
    Meddler() : Component(kTriggerEvents) {}
    std::vector<std::string>* journal = nullptr;
    void (*act)(Collider& other, Component& self) = nullptr;
    void onTriggerEnter(Collider& other) override {
        // Written before act() runs, so the line is there even when act() destroys or deactivates
        // this object.
        journal->push_back(object().name() + ".meddler enter " + other.object().name());
        act(other, *this);
    }
};

TEST_F(SceneTriggers, AHandlerThatEndsABodyLeavesTheRestOfTheStepsEventsToTheirReceivers) {
    struct Case {
        const char* what;
        void (*act)(Collider& other, Component& self);
        Heard heard;       // the step of the meddling
        Heard heardNext;   // the next step
    };
    // destroy() takes effect at the end of the frame, so all six lines are still heard.
    // Deactivating works at once: with Walker inactive its own two lines are missing and four
    // remain, with Zone inactive only the one from Zone.after is missing. A collider switched off
    // in a handler does not take back events of the running step. In the next step only pairs
    // whose two bodies are still there go on, which leaves Gate with Walker or nothing.
    const Case cases[] = {
        {"destroys the other", [](Collider& o, Component&) { o.scene().destroy(o.object()); },
         {"Zone.log enter Walker@Player", "Zone.meddler enter Walker", "Zone.after enter Walker@Player",
          "Walker.log enter Zone@Default", "Gate.log enter Walker@Player", "Walker.log enter Gate@Default"},
         {}},
        {"destroys its own object", [](Collider&, Component& me) { me.scene().destroy(me.object()); },
         {"Zone.log enter Walker@Player", "Zone.meddler enter Walker", "Zone.after enter Walker@Player",
          "Walker.log enter Zone@Default", "Gate.log enter Walker@Player", "Walker.log enter Gate@Default"},
         {"Gate.log stay Walker@Player", "Walker.log stay Gate@Default"}},
        // An inactive object runs no steps, so only its own components miss the rest.
        {"deactivates the other", [](Collider& o, Component&) { o.object().setActive(false); },
         {"Zone.log enter Walker@Player", "Zone.meddler enter Walker", "Zone.after enter Walker@Player",
          "Gate.log enter Walker@Player"},
         {}},
        {"deactivates its own object", [](Collider&, Component& me) { me.object().setActive(false); },
         {"Zone.log enter Walker@Player", "Zone.meddler enter Walker", "Walker.log enter Zone@Default",
          "Gate.log enter Walker@Player", "Walker.log enter Gate@Default"},
         {"Gate.log stay Walker@Player", "Walker.log stay Gate@Default"}},
        {"switches the other's collider off", [](Collider& o, Component&) { o.setEnabled(false); },
         {"Zone.log enter Walker@Player", "Zone.meddler enter Walker", "Zone.after enter Walker@Player",
          "Walker.log enter Zone@Default", "Gate.log enter Walker@Player", "Walker.log enter Gate@Default"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::PhysicsScene s;
        Collider& zone = s.body("Zone", {0, 0, 0}, ColliderShape::Sphere, true);
        auto& meddler = zone.object().addComponent<Meddler>("Meddler");
        meddler.journal = &s.journal;
        meddler.act = c.act;
        // Added after the meddler and so told after it, which shows whether the rest of the
        // object's components still hear the event.
        auto& after = zone.object().addComponent<TriggerLog>("TriggerLog");
        after.journal = &s.journal;
        after.label = "after";
        // Gate is 1.2 from Zone, more than the two radii of 0.5 together, so these triggers do not
        // pair. Walker, once moved to x = 0.3, is 0.3 from one and 0.9 from the other and enters
        // both in the same step.
        s.body("Gate", {1.2f, 0, 0}, ColliderShape::Sphere, true);
        Collider& walker = s.body("Walker", {20, 0, 0}, ColliderShape::Capsule, false, "Player");
        EXPECT_EQ(s.step(), Heard{});
        walker.object().setPosition({0.3f, 0, 0});
        EXPECT_EQ(s.step(), c.heard);
        EXPECT_EQ(s.step(), c.heardNext);
    }
}

TEST_F(SceneTriggers, ASwitchedOffColliderNeverPairsNorShowsInQueries) {
    body("Zone", {0, 0, 0}, ColliderShape::Sphere, true);
    GameObject& o = scene().createObject("Ghost");
    auto& c = o.addComponent<Collider>("Collider");
    c.shape = ColliderShape::Sphere;
    // Switched off before placing, so it never enters the world at all; the single hit below is
    // Zone.
    c.setEnabled(false);
    scene().place(o);
    EXPECT_EQ(step(), Heard{});
    EXPECT_FALSE(c.inWorld());
    std::vector<Collider*> hits;
    EXPECT_EQ(physics::OverlapSphere(world.engine, {0, 0, 0}, 1.0f, hits), 1u);
}

TEST_F(SceneTriggers, CollidersOfOneObjectDoNotPairWithEachOther) {
    Collider& a = body("Both", {0, 0, 0}, ColliderShape::Sphere, true);
    // Two colliders at one spot, one of them a trigger, would pair if they sat on different
    // objects; here the object's own log would then hear itself.
    auto& inner = a.object().addComponent<Collider>("Collider");
    inner.shape = ColliderShape::Sphere;
    EXPECT_EQ(step(), Heard{});
}

TEST_F(SceneTriggers, ShapeFollowsTheObjectsWorldPoseAndScale) {
    GameObject& parent = scene().createObject("Ward");
    parent.setPosition({10, 0, 0});
    parent.setLocalScale({2, 1, 2});
    parent.setEulerAngles({0, 90, 0});
    GameObject& o = scene().createObject("Bed", &parent);
    o.setLocalPosition({1, 0, 0});  // world (10, 0, -2): local x maps to world -z under the yaw
    auto& c = o.addComponent<Collider>("Collider");
    c.shape = ColliderShape::Box;
    c.size = {1, 1, 1};
    c.isTrigger = true;
    // Placing the parent places its child too; Bed is never placed by itself.
    scene().place(parent);
    std::vector<Collider*> hits;
    // Box half extent 1 along the scaled axes: it reaches z = -3.
    EXPECT_EQ(physics::OverlapSphere(world.engine, {10, 0, -3.1f}, 0.15f, hits), 1u);
    // A sphere of 0.15 at z = -3.1 reaches -2.95 and touches the box; at -3.2 it reaches only
    // -3.05 and misses.
    EXPECT_EQ(physics::OverlapSphere(world.engine, {10, 0, -3.2f}, 0.15f, hits), 0u);
    // Only the parent moves, and after one step the child's collider must be at (20, 0, -2).
    parent.setPosition({20, 0, 0});
    step();
    EXPECT_EQ(physics::OverlapSphere(world.engine, {20, 0, -2}, 0.1f, hits), 1u);
    EXPECT_EQ(hits.front(), &c);
}

}  // namespace
}  // namespace wr
