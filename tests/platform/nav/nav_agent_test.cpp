/*
 * Runs NavAgent components inside a loaded level and checks where their objects stand after whole
 * frames, not what the crowd computes by itself. A test loads a JSON room through NavWorld, where
 * an empty string means success, sends walkers off with SetDestination, steps with world.frames
 * and samples the GameObject. Distances to goals are taken flat, because the goals lie at height 0
 * while the object's pivot stays at kPivotY. Tests that loop over cases build a new world for each
 * one, so no agent or switched marker carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_world.h"

namespace wr {
namespace {

using test::flat;
using test::kPivotY;
using test::NavWorld;
using test::roomLevel;
using test::walker;

// Run lengths below are multiples of this, so 15 * kSecond steps 900 frames.
constexpr int kSecond = 60;  // frames

// The desk's bare footprint, 6 by 2 around the origin. Height is ignored and no agent clearance is
// added, so a walker centred just outside the edge still passes.
bool insideDesk(Vec3 p) { return std::fabs(p.x) < 3.0f && std::fabs(p.z) < 1.0f; }

TEST(NavAgentTest, WalksAroundTheDeskAndArrivesWithItsHeightKept) {
    const float stoppingDistances[] = {0.0f, 1.0f};
    for (const float stopping : stoppingDistances) {
        SCOPED_TRACE(stopping);
        NavWorld w;
        const std::string fields = R"("stoppingDistance": )" + std::to_string(stopping);
        ASSERT_EQ(w.load(roomLevel(", " + walker("Walker", 0, -5, fields))), "");
        NavAgent* a = w.agent("Walker");
        GameObject& o = a->object();
        const Vec3 goal{0, 0, 5};
        ASSERT_TRUE(a->SetDestination(goal));
        // No frame has run yet, so the path must already be measured when SetDestination returns.
        // The straight line from z -5 to z 5 is exactly 10, so anything above that means the way
        // round is counted.
        EXPECT_GT(a->remainingDistance(), 10.0f);

        bool enteredDesk = false;
        float widest = 0.0f;
        // Sampled after each frame, since a shortcut through the desk would leave no trace in the
        // final position.
        for (int i = 0; i < 15 * kSecond; ++i) {
            w.world.frames(1);
            enteredDesk = enteredDesk || insideDesk(o.position());
            widest = std::max(widest, std::fabs(o.position().x));
            ASSERT_FLOAT_EQ(o.position().y, kPivotY);
        }
        EXPECT_FALSE(enteredDesk);
        EXPECT_GT(widest, 3.0f);  // went round an end of the desk
        // With stopping 0 this demands exactly nothing left, while with 1 the walker may halt up
        // to 1 short. Only the measured position gets the extra 0.05.
        EXPECT_LE(a->remainingDistance(), stopping);
        EXPECT_LE(flat(o.position(), goal), stopping + 0.05f);
        EXPECT_EQ(length(a->velocity()), 0.0f);
        EXPECT_GT(o.forward().z, 0.5f);  // turned toward where it walked
    }
}

TEST(NavAgentTest, SwitchedOffItStaysPutAndSwitchedOnItStandsOnTheSurface) {
    enum class Off { Component, Object };
    for (const Off how : {Off::Component, Off::Object}) {
        SCOPED_TRACE(static_cast<int>(how));
        NavWorld w;
        ASSERT_EQ(w.load(roomLevel(", " + walker("Walker", -6, -6))), "");
        NavAgent* a = w.agent("Walker");
        GameObject& o = a->object();
        // Disabling the component and deactivating the whole object must have the same effect on
        // the agent.
        auto setOn = [&](bool on) { how == Off::Component ? a->setEnabled(on) : o.setActive(on); };
        ASSERT_TRUE(a->SetDestination({6, 0, -6}));
        w.world.frames(kSecond);
        const Vec3 left = o.position();
        // One second of walking from x -6 must get past -5, otherwise the checks for standing
        // still would prove nothing.
        ASSERT_GT(left.x, -5.0f);

        setOn(false);
        // No frame has run since the switch, so this catches a move made by switching off itself.
        EXPECT_EQ(o.position(), left);
        EXPECT_FALSE(a->SetDestination({6, 0, 6}));
        w.world.frames(kSecond);
        EXPECT_EQ(o.position(), left);
        EXPECT_EQ(a->remainingDistance(), 0.0f);
        EXPECT_EQ(length(a->velocity()), 0.0f);

        // Put down on the desk, where nobody can stand: switching on moves it to the nearest free floor.
        o.setPosition({0.5f, kPivotY, 0.2f});
        // The agent takes up the position set while it was off and is placed within this call,
        // before another frame runs. From z 0.2 the desk's edge is 0.8 away, plus clearance, so
        // the shift stays under 2.
        setOn(true);
        EXPECT_TRUE(a->isOnSurface());
        EXPECT_TRUE(w.walkable(o.position().x, o.position().z));
        EXPECT_LT(flat(o.position(), {0.5f, 0, 0.2f}), 2.0f);
        EXPECT_FLOAT_EQ(o.position().y, kPivotY);
        const Vec3 placed = o.position();
        w.world.frames(kSecond);  // switched on, it forgot where it was going
        EXPECT_LT(flat(o.position(), placed), 1e-3f);

        ASSERT_TRUE(a->SetDestination({6, 0, 6}));
        w.world.frames(8 * kSecond);
        EXPECT_LT(flat(o.position(), {6, 0, 6}), 0.05f);
    }
}

// Records where its object stands in the frame step and in the late step.
class PhaseProbe : public Component {
public:
    // Asks for both steps, so one frame yields a position from before the navigation phase and one
    // from after it.
    PhaseProbe() : Component(kFrameStep | kLateStep) {}
    Vec3 atFrame{};
    Vec3 atLate{};
    void onFrame() override { atFrame = object().position(); }
    void onLate() override { atLate = object().position(); }
};

TEST(NavAgentTest, MovesOnlyInTheNavigationPhaseAndNotWhilePaused) {
    NavWorld w;
    // Registered before the load, because the level names this type among the walker's components.
    w.world.registry.add<PhaseProbe>("PhaseProbe");
    ASSERT_EQ(w.load(roomLevel(R"(, { "name": "Walker", "position": [-6, 1.06, -6],
                                     "components": { "NavAgent": {}, "PhaseProbe": {} } })")),
              "");
    NavAgent* a = w.agent("Walker");
    auto* probe = a->object().getComponent<PhaseProbe>();
    ASSERT_TRUE(a->SetDestination({6, 0, -6}));
    // The first frame fills atLate, which gives the loop an earlier late position to compare with.
    w.world.frames(1);
    for (int i = 0; i < 30; ++i) {
        const Vec3 before = probe->atLate;
        w.world.frames(1);
        EXPECT_EQ(probe->atFrame, before);         // nothing moved it up to the frame steps
        EXPECT_GT(flat(probe->atLate, before), 0.0f);  // the navigation phase did
    }
    // Frames still run at scale 0 but must not move the agent. One frame after the scale returns
    // to 1 is enough to move it, so the destination survives the pause.
    w.world.engine.setTimeScale(0.0);
    const Vec3 paused = a->object().position();
    w.world.frames(30);
    EXPECT_EQ(a->object().position(), paused);
    w.world.engine.setTimeScale(1.0);
    w.world.frames(1);
    EXPECT_GT(flat(a->object().position(), paused), 0.0f);
}

TEST(NavAgentTest, TwoAgentsHeadingForOneSpotKeepApart) {
    NavWorld w;
    ASSERT_EQ(w.load(roomLevel(", " + walker("A", -6, -6) + ", " + walker("B", 6, -6))), "");
    NavAgent* a = w.agent("A");
    NavAgent* b = w.agent("B");
    const Vec3 spot{0, 0, 6};
    ASSERT_TRUE(a->SetDestination(spot));
    ASSERT_TRUE(b->SetDestination(spot));
    float closest = 1e9f;
    for (int i = 0; i < 12 * kSecond; ++i) {
        w.world.frames(1);
        closest = std::min(closest, flat(a->object().position(), b->object().position()));
    }
    // Up to a fifth of the combined radii may overlap under pressure; walking through each other
    // would bring the distance near zero.
    EXPECT_GT(closest, 0.8f * (a->radius + b->radius));
    for (NavAgent* x : {a, b}) {
        // Both cannot stand on the same spot, so each may settle up to 2.5 away from it, but at a
        // full stop.
        EXPECT_LT(flat(x->object().position(), spot), 2.5f);
        EXPECT_EQ(length(x->velocity()), 0.0f);
    }
}

TEST(NavAgentTest, MovedByGameCodeItWalksOnFromTheNewPlace) {
    enum class Move { SetPosition, Warp };
    for (const Move how : {Move::SetPosition, Move::Warp}) {
        SCOPED_TRACE(static_cast<int>(how));
        NavWorld w;
        ASSERT_EQ(w.load(roomLevel(", " + walker("Walker", -6, -6))), "");
        NavAgent* a = w.agent("Walker");
        GameObject& o = a->object();
        const Vec3 goal{6, 0, -6};
        ASSERT_TRUE(a->SetDestination(goal));
        w.world.frames(kSecond);
        const Vec3 jump{-7, kPivotY, 6};  // behind the desk
        // Warp goes through the agent and reports success. The plain position change touches only
        // the object, so the agent has to pick it up by the next frame.
        if (how == Move::Warp) EXPECT_TRUE(a->Warp(jump));
        else o.setPosition(jump);
        w.world.frames(1);
        EXPECT_LT(flat(o.position(), jump), 0.2f);
        // The old walk was a straight 12 at its start, so more than 14 shows a path measured anew
        // from the jump. The straight line from there is already about 17.7.
        EXPECT_GT(a->remainingDistance(), 14.0f);  // from behind the desk, round it
        w.world.frames(10 * kSecond);
        EXPECT_LT(flat(o.position(), goal), 0.05f);
        EXPECT_FLOAT_EQ(o.position().y, kPivotY);
    }
}

TEST(NavAgentTest, AgentsJoinTheCrowdWhenMadeAndLeaveItWhenDestroyed) {
    NavWorld w;
    const std::string templates = R"("templates": { "Patient": { "components": { "NavAgent": {} } } },)";
    ASSERT_EQ(w.load(roomLevel(", " + walker("Walker", -6, -6), templates)), "");
    EXPECT_EQ(w.nav.crowd().agentCount(), 1);
    GameObject* copy = w.world.engine.scene.instantiate(TemplateRef{"Patient"}, Vec3{6, kPivotY, 6}, Quat{});
    ASSERT_TRUE(copy);
    // The copy counts at once, without a frame in between, whereas the count after the two
    // destroys below is read only once a frame has run.
    EXPECT_EQ(w.nav.crowd().agentCount(), 2);
    EXPECT_TRUE(copy->getComponent<NavAgent>()->isOnSurface());
    w.world.engine.scene.destroy(*copy);
    w.world.engine.scene.destroy(*w.find("Walker"));
    w.world.frames(1);
    EXPECT_EQ(w.nav.crowd().agentCount(), 0);
}

TEST(NavAgentTest, MarkersSwitchedAtRunTimeChangeTheSurfaceInTheNextNavigationPhase) {
    struct Case {
        const char* object;
        bool active;
        Vec3 point;
        bool walkableAfter;
    };
    const Case cases[] = {
        {"Annex", true, {13, 0, 0}, true},        // a floor piece switched on
        {"Room/Desk", false, {0, 0, 0}, true},    // an obstacle taken away
        {"Crate", true, {-6, 0, 6}, false},       // an obstacle put down
        {"Room", false, {-6, 0, 6}, false},       // the only floor switched off: no surface at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        NavWorld w;
        ASSERT_EQ(w.load(roomLevel(R"(,
          { "name": "Annex", "active": false, "position": [13, 0, 0],
            "components": { "NavFloor": { "center": [0, -0.1, 0], "size": [8, 0.2, 6] } } },
          { "name": "Crate", "active": false, "position": [-6, 0, 6],
            "components": { "NavObstacle": { "center": [0, 0.5, 0], "size": [1, 1, 1] } } })")),
                  "");
        // The point must give the opposite answer before the switch, otherwise the check after it
        // would prove nothing.
        EXPECT_NE(w.walkable(c.point.x, c.point.z), c.walkableAfter);
        w.find(c.object)->setActive(c.active);
        // Switching marks the surface dirty at once. One frame must be enough to refresh it and
        // clear the flag, even in the Room case, where no floor is left to build from.
        EXPECT_TRUE(w.nav.dirty());
        w.world.frames(1);
        EXPECT_FALSE(w.nav.dirty());
        EXPECT_EQ(w.walkable(c.point.x, c.point.z), c.walkableAfter);
    }
}

}  // namespace
}  // namespace wr
