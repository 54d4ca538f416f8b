/*
 * Checks the enter, stay and exit events a physics world reports as colliders move, switch off,
 * change mode or get destroyed. The fixture supplies a world, sphere triggers and capsule bodies,
 * and its step helper resolves the triggers once and returns the events in a form that compares
 * and prints easily. Resolving advances the remembered pairs, so each call counts as one
 * simulation step and the order of calls is part of every expectation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/physics_world.h"

namespace wr::physics {
namespace {

// Leaves out the user data an event carries, so expected lists need only a phase and two ids.
struct Seen {
    TriggerPhase phase;
    ColliderId a;
    ColliderId b;
    friend bool operator==(const Seen& x, const Seen& y) {
        return x.phase == y.phase && x.a == y.a && x.b == y.b;
    }
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. Only the slot index
// is printed, so two ids that share a slot look alike in the message even when they compare
// unequal.
void PrintTo(const Seen& s, std::ostream* os) {
    // Indexed by the enum's value, so the order must follow that of TriggerPhase.
    static const char* names[] = {"Enter", "Stay", "Exit"};
    *os << names[static_cast<int>(s.phase)] << "(" << s.a.index << "," << s.b.index << ")";
}

class Triggers : public ::testing::Test {
protected:
    ColliderId zone(Vec3 at, float radius = 1.0f, std::uint64_t tag = 0) {
        ColliderDesc d{Shape::sphere(radius), {at, {}}};
        d.isTrigger = true;
        d.userData = tag;
        return world.create(d);
    }
    ColliderId body(Vec3 at, std::uint64_t tag = 0) {
        ColliderDesc d{Shape::capsule(0.5f, 2.0f), {at, {}}};
        d.userData = tag;
        return world.create(d);
    }
    std::vector<Seen> step() {
        std::vector<Seen> out;
        for (const TriggerEvent& e : world.resolveTriggers()) out.push_back({e.phase, e.a, e.b});
        return out;
    }

    PhysicsWorld world;
    // Out of reach of every zone used here, the farthest of which is centred at x 20.5.
    const Vec3 far{50, 0, 0};
};

using Events = std::vector<Seen>;
constexpr auto Enter = TriggerPhase::Enter;
constexpr auto Stay = TriggerPhase::Stay;
constexpr auto Exit = TriggerPhase::Exit;

TEST_F(Triggers, EnterThenStayEveryStepThenExitOnce) {
    const ColliderId t = zone({0, 0, 0});
    const ColliderId p = body(far);
    // Nothing touches yet. This step also shows that a pair which never met gives no Exit.
    EXPECT_EQ(step(), Events{});
    world.setPosition(p, {0.5f, 0, 0});
    EXPECT_EQ(step(), (Events{{Enter, t, p}}));
    EXPECT_EQ(step(), (Events{{Stay, t, p}}));
    EXPECT_EQ(step(), (Events{{Stay, t, p}}));
    world.setPosition(p, far);
    EXPECT_EQ(step(), (Events{{Exit, t, p}}));
    EXPECT_EQ(step(), Events{});
}

TEST_F(Triggers, EventsCarryUserDataAndNameTheEarlierColliderFirst) {
    const ColliderId p = body({0, 0, 0}, 7);
    const ColliderId t = zone({0, 0, 0}, 1.0f, 9);
    // Resolves directly instead of through step(), which would drop the user data.
    const auto events = world.resolveTriggers();
    ASSERT_EQ(events.size(), 1u);
    // The solid body was created first, so it comes first; being the trigger earns no place in the
    // order.
    EXPECT_EQ(events[0].a, p);
    EXPECT_EQ(events[0].b, t);
    EXPECT_EQ(events[0].userDataA, 7u);
    EXPECT_EQ(events[0].userDataB, 9u);
}

TEST_F(Triggers, OrderFollowsCreationOfThePairNotPlacement) {
    const ColliderId t1 = zone({10, 0, 0});
    const ColliderId t2 = zone({-10, 0, 0});
    const ColliderId p1 = body({-10, 0, 0});
    const ColliderId p2 = body({10, 0, 0});
    const ColliderId p3 = body({-10.2f, 0, 0});
    // Sorted by first collider, then by second: t1 precedes t2 although it stands farther right,
    // and p1 precedes p3 within t2.
    EXPECT_EQ(step(), (Events{{Enter, t1, p2}, {Enter, t2, p1}, {Enter, t2, p3}}));
    world.setPosition(p1, far);
    // An Exit keeps its pair's place in the list; it isn't gathered before or after the Stays.
    EXPECT_EQ(step(), (Events{{Stay, t1, p2}, {Exit, t2, p1}, {Stay, t2, p3}}));
}

TEST_F(Triggers, TwoSolidsMakeNoPairAndTwoTriggersMakeOne) {
    body({0, 0, 0});
    body({0.3f, 0, 0});
    EXPECT_EQ(step(), Events{});
    const ColliderId t1 = zone({20, 0, 0});
    const ColliderId t2 = zone({20.5f, 0, 0});
    // The two solids still overlap at this point and still add nothing.
    EXPECT_EQ(step(), (Events{{Enter, t1, t2}}));
}

TEST_F(Triggers, SwitchedOffCollidersMakeNoPairsAndLeaveSilently) {
    const ColliderId t = zone({0, 0, 0});
    const ColliderId p = body({0, 0, 0});
    world.setEnabled(t, false);
    EXPECT_EQ(step(), Events{});
    world.setEnabled(t, true);
    EXPECT_EQ(step(), (Events{{Enter, t, p}}));
    world.setEnabled(p, false);
    // The pair goes at the moment of the switch, before the next step. That is why no Exit
    // follows, and why switching back on gives Enter and not Stay.
    EXPECT_TRUE(world.pairs().empty());
    EXPECT_EQ(step(), Events{});
    world.setEnabled(p, true);
    EXPECT_EQ(step(), (Events{{Enter, t, p}}));
}

TEST_F(Triggers, LeavingTriggerModeEndsThePairWithAnExit) {
    const ColliderId t = zone({0, 0, 0});
    const ColliderId p = body({0, 0, 0});
    EXPECT_EQ(step(), (Events{{Enter, t, p}}));
    world.setTrigger(t, false);
    // The shapes still overlap, but two solids make no pair. Unlike switching off, this change is
    // reported.
    EXPECT_EQ(step(), (Events{{Exit, t, p}}));
    world.setTrigger(p, true);
    // Either side being a trigger is enough, and the order stays by creation, so t is still named
    // first.
    EXPECT_EQ(step(), (Events{{Enter, t, p}}));
}

TEST_F(Triggers, DestroyedWhileInsideEndsSilentlyAndItsIdGoesStale) {
    const ColliderId t = zone({0, 0, 0});
    const ColliderId p = body({0, 0, 0});
    EXPECT_EQ(step(), (Events{{Enter, t, p}}));
    ASSERT_TRUE(world.destroy(p));
    // Callers that track who is inside a zone get no Exit for a destroyed collider and must clear
    // it themselves.
    EXPECT_EQ(step(), Events{});

    EXPECT_FALSE(world.isAlive(p));
    // Every call with a stale id is refused and reports that by its return value, false or null.
    EXPECT_FALSE(world.destroy(p));
    EXPECT_FALSE(world.setPosition(p, far));
    EXPECT_FALSE(world.setEnabled(p, true));
    EXPECT_EQ(world.desc(p), nullptr);

    // The slot comes back under a new generation: a fresh pair, never the old one's stay.
    const ColliderId again = body({0, 0, 0});
    // Comparing indices alone would take the new body for the old one; the full id tells them
    // apart.
    EXPECT_EQ(again.index, p.index);
    EXPECT_NE(again, p);
    EXPECT_EQ(step(), (Events{{Enter, t, again}}));
    EXPECT_FALSE(world.isAlive(p));
}

TEST_F(Triggers, DestroyingTheTriggerItselfIsSilentToo) {
    const ColliderId t = zone({0, 0, 0});
    const ColliderId p1 = body({0, 0, 0});
    const ColliderId p2 = body({0.2f, 0, 0});
    EXPECT_EQ(step(), (Events{{Enter, t, p1}, {Enter, t, p2}}));
    world.destroy(t);
    EXPECT_EQ(step(), Events{});
    EXPECT_TRUE(world.isAlive(p1));
}

TEST_F(Triggers, ForgottenPairsEnterAgainWhileStillOverlapping) {
    const ColliderId t = zone({0, 0, 0});
    const ColliderId p = body({0, 0, 0});
    const ColliderId q = body({0.1f, 0, 0});
    // Makes both pairs known, so that the step after forgetting can tell Enter from Stay.
    step();
    world.forgetPairsOf(p);
    // Only the pair with q is left.
    EXPECT_EQ(world.pairs().size(), 1u);
    EXPECT_EQ(step(), (Events{{Enter, t, p}, {Stay, t, q}}));
}

TEST_F(Triggers, ResolvingWithNothingChangedRepeatsOnlyStays) {
    // Bodies stand at x 0 to 1.6 in steps of 0.4, all well within the radius of 3.
    const ColliderId t = zone({0, 0, 0}, 3.0f);
    std::vector<ColliderId> inside;
    for (int i = 0; i < 5; ++i) inside.push_back(body({0.4f * static_cast<float>(i), 0, 0}));
    const auto first = step();
    ASSERT_EQ(first.size(), 5u);
    for (int k = 0; k < 3; ++k) {
        const auto again = step();
        ASSERT_EQ(again.size(), 5u);
        // Creation order also has to hold from step to step, so position i must name the same body
        // each time.
        for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i], (Seen{Stay, t, inside[i]}));
    }
}

}  // namespace
}  // namespace wr::physics
