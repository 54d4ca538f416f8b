/*
 * Walks agents over a surface built from a room with a desk and checks their routes, the distance
 * left, arrival, switching off and on, removal and the limits on numbers. The fixture's crowd is
 * tied to the surface before SetUp builds it, and some tests build that same surface again later.
 * A destination is at first only a request: its path stays pending until an update, and walking
 * happens in updates. Where agents steer, the expected values are bounds, not exact tracks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/random.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_test_floor.h"

namespace wr::nav {
namespace {

using test::flatDistance;
using test::floorPiece;
using test::insideFootprint;
using test::kFrame;
using test::roomWithDesk;

class NavCrowdTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(surface.build(roomWithDesk(), nullptr)); }

    // Steps the crowd frame by frame for up to `seconds`, stopping early once `done` holds.
    int run(float seconds, const std::function<bool()>& done = [] { return false; }) {
        // The count returned includes the frame on which done first held; otherwise it is the full
        // number, with a part frame dropped.
        int frames = 0;
        for (; frames < static_cast<int>(seconds / kFrame); ++frames) {
            crowd.update(kFrame);
            if (done()) return frames + 1;
        }
        return frames;
    }

    // Declared before the crowd, which is constructed with it and keeps using it, so it must be
    // built first and destroyed last.
    NavSurface surface;
    NavCrowd crowd{surface};
};

TEST_F(NavCrowdTest, WalksAroundTheDeskAndStopsWithNothingLeft) {
    const NavBox desk = roomWithDesk().obstacles[0];
    const Vec3 goal{0, 0, 5};
    const AgentId a = crowd.addAgent({0, 0, -5});
    ASSERT_TRUE(crowd.isOnSurface(a));
    ASSERT_TRUE(crowd.setDestination(a, goal));
    // The straight line is 10 long, so more than 11 shows that the way round the desk was
    // measured.
    EXPECT_GT(crowd.remainingDistance(a), 11.0f);  // measured along the bend even before the first step

    float farthestFromLine = 0.0f;
    bool enteredDesk = false;
    bool positiveUntilArrival = true;
    run(20.0f, [&] {
        const Vec3 p = crowd.position(a);
        enteredDesk = enteredDesk || insideFootprint(p, desk);
        farthestFromLine = std::max(farthestFromLine, std::fabs(p.x));
        // Zero also means nothing is left to walk, so a zero on the way would look like an arrival
        // to a caller.
        if (!crowd.hasArrived(a)) positiveUntilArrival = positiveUntilArrival && crowd.remainingDistance(a) > 0.0f;
        return crowd.hasArrived(a);
    });
    EXPECT_TRUE(crowd.hasArrived(a));
    EXPECT_FALSE(enteredDesk);
    EXPECT_GT(farthestFromLine, 3.0f);  // it went round the end of the desk
    EXPECT_TRUE(positiveUntilArrival);
    EXPECT_EQ(crowd.remainingDistance(a), 0.0f);
    EXPECT_LT(distance(crowd.position(a), goal), 0.02f);
    EXPECT_NEAR(crowd.position(a).y, 0.0f, 0.02f);

    // Once there it stays there and stays still.
    const Vec3 rest = crowd.position(a);
    run(2.0f);
    EXPECT_LT(distance(crowd.position(a), rest), 1e-4f);
    EXPECT_EQ(length(crowd.velocity(a)), 0.0f);
    EXPECT_EQ(crowd.remainingDistance(a), 0.0f);
}

TEST_F(NavCrowdTest, RemainingDistanceIsSmallOnlyNearTheEnd) {
    // The radius stands for the limit at which a caller decides the agent is close enough;
    // stopping is how far short of the goal the agent may halt.
    struct Case { float stopping; float radius; };
    const Case cases[] = {{0.0f, 1.0f}, {0.0f, 2.0f}, {0.5f, 1.0f}, {1.5f, 2.0f}};
    const Vec3 goal{0, 0, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopping);
        AgentParams params;
        params.stoppingDistance = c.stopping;
        const AgentId a = crowd.addAgent({0, 0, -5}, params);
        ASSERT_TRUE(crowd.setDestination(a, goal));
        bool seenInside = false;
        float worst = 0.0f;
        run(20.0f, [&] {
            const float left = crowd.remainingDistance(a);
            // A walker's arrival test: something left, but less than the radius. Whenever it
            // fires, the true flat distance is kept if it is the largest so far, so a measure that
            // is too short even for one frame shows up in worst.
            if (left > 0.0f && left < c.radius) {
                seenInside = true;
                worst = std::max(worst, flatDistance(crowd.position(a), goal));
            }
            return crowd.hasArrived(a);
        });
        ASSERT_TRUE(crowd.hasArrived(a));
        EXPECT_TRUE(seenInside);  // the arrival test of a walker fires during the approach
        EXPECT_LT(worst, c.radius + 0.05f);
        const float left = crowd.remainingDistance(a);
        EXPECT_LE(left, std::max(c.stopping, kArriveEpsilon));
        if (c.stopping > 0.0f) {
            EXPECT_GT(left, 0.0f);  // stopped short, and says by how much
        }
        // Left at the goal, this agent would stand in the way of the next case's walker.
        crowd.removeAgent(a);
    }
}

// Asked whether less than a limit is left, the crowd may answer from the straight line, but only
// where the full measure would give the same answer: walking or still waiting for its path, in the
// open, round the desk, and toward a goal across a gap (its best reachable point is near).
TEST_F(NavCrowdTest, RemainingDistanceWithinALimitAnswersAsTheFullMeasure) {
    // Two floors with nothing between them, so a goal on the other one can't be reached.
    NavBuildInput gap;
    gap.floors.push_back(floorPiece(0, 0, 5, 5));
    gap.floors.push_back(floorPiece(12, 0, 5, 5));
    NavSurface apart;
    ASSERT_TRUE(apart.build(gap, nullptr));
    NavCrowd across{apart};
    struct Case { const char* what; NavCrowd* crowd; Vec3 from, to; float limit; bool walking, within; };
    // With walking false the question comes before any update, while the path is pending. In the
    // second case the line is 3.2, under the limit of 5, yet the route is longer, so the line
    // can't settle it. In the last the goal is 5 away, over the limit of 2, but the walk ends at
    // the edge of the gap, so within is true: there the distance to the goal itself would give the
    // wrong answer.
    const Case cases[] = {
        {"far: the straight line decides", &crowd, {0, 0, -5}, {0, 0, 5}, 3.0f, true, false},
        {"the line is short, the way round the desk is not", &crowd, {0, 0, -1.6f}, {0, 0, 1.6f}, 5.0f, true, false},
        {"near in the open", &crowd, {-6, 0, -5}, {-6, 0, -4}, 2.0f, true, true},
        {"waiting, far", &crowd, {0, 0, -5}, {0, 0, 5}, 3.0f, false, false},
        {"waiting, round the desk", &crowd, {0, 0, -1.6f}, {0, 0, 1.6f}, 5.0f, false, false},
        {"waiting, near", &crowd, {-6, 0, -5}, {-6, 0, -4}, 2.0f, false, true},
        {"waiting, across a gap", &across, {3.5f, 0, 0}, {8.5f, 0, 0}, 2.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavCrowd& n = *c.crowd;
        const AgentId a = n.addAgent(c.from);
        ASSERT_TRUE(n.setDestination(a, c.to));
        if (c.walking) n.update(kFrame);
        // Setting a destination only files the request; a single update has to be enough to find
        // these paths.
        ASSERT_EQ(n.pathPending(a), !c.walking);
        // Twice, so a waiting agent has been measured once before the second answer.
        for (int ask = 0; ask < 2; ++ask) {
            const float full = n.remainingDistance(a);
            const float within = n.remainingDistanceWithin(a, c.limit);
            EXPECT_EQ(full > 0.0f && full < c.limit, c.within) << full;
            // Within the limit the exact figure is owed; past it, any value not below the limit
            // will do, since the caller learns only that it is too far.
            if (c.within) EXPECT_EQ(within, full);
            else EXPECT_GE(within, c.limit);
        }
        n.removeAgent(a);
    }
}

TEST_F(NavCrowdTest, AWaitingAgentsPathIsMeasuredOncePerRequest) {
    const AgentId a = crowd.addAgent({0, 0, -5});
    const long long before = crowd.pathMeasures();
    const Vec3 goals[] = {{0, 0, 5}, {2, 0, 5}};
    for (int request = 0; request < 2; ++request) {
        ASSERT_TRUE(crowd.setDestination(a, goals[request]));
        ASSERT_TRUE(crowd.pathPending(a));
        // No update runs in this loop, so the path stays pending and the twenty questions for each
        // goal must share one measure.
        for (int step = 0; step < 10; ++step) {
            crowd.setDestination(a, goals[request]);  // as a behaviour does on every step: not a new request
            EXPECT_GT(crowd.remainingDistanceWithin(a, 1.0f), 1.0f);
            EXPECT_GT(crowd.remainingDistance(a), 10.0f);
        }
        // One after the first goal, two after the second: the new goal calls for another measure,
        // the repeats don't.
        EXPECT_EQ(crowd.pathMeasures() - before, request + 1);
    }
}

TEST_F(NavCrowdTest, SwitchedOffAgentStaysWhereItIs) {
    const AgentId a = crowd.addAgent({-5, 0, -5});
    ASSERT_TRUE(crowd.setDestination(a, {5, 0, -5}));
    run(1.0f);
    const Vec3 stopped = crowd.position(a);
    // Makes sure the agent was really under way; otherwise staying put would prove nothing.
    ASSERT_GT(distance(stopped, {-5, 0, -5}), 1.0f);
    crowd.setEnabled(a, false, stopped);
    run(2.0f);
    EXPECT_FALSE(crowd.isEnabled(a));
    // Exact equality: two seconds of updates may not move it by even a rounding error.
    EXPECT_EQ(crowd.position(a), stopped);
    EXPECT_EQ(crowd.remainingDistance(a), 0.0f);
    EXPECT_EQ(length(crowd.velocity(a)), 0.0f);
    EXPECT_FALSE(crowd.setDestination(a, {5, 0, 5}));
}

TEST_F(NavCrowdTest, SwitchingOnPlacesTheAgentOnTheSurface) {
    struct Case { const char* name; Vec3 from; };
    const Case cases[] = {{"above the floor", {4, 0.8f, 4}},
                          {"inside the desk", {1, 0.5f, 0.3f}},
                          {"just past the edge", {10.5f, 0, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AgentId a = crowd.addAgent({-5, 0, -5});
        // Switched off first, so the next line is a real change from off to on at the new place.
        crowd.setEnabled(a, false, crowd.position(a));
        crowd.setEnabled(a, true, c.from);
        ASSERT_TRUE(crowd.isOnSurface(a));
        const Vec3 p = crowd.position(a);
        EXPECT_TRUE(surface.isWalkable(p, 0.05f));
        // The agent may be shifted to find floor, but by less than 2; from inside the desk it has
        // to move sideways.
        EXPECT_LT(flatDistance(p, c.from), 2.0f);
        EXPECT_FALSE(crowd.hasDestination(a));
        ASSERT_TRUE(crowd.setDestination(a, {-5, 0, 5}));
        run(15.0f, [&] { return crowd.hasArrived(a); });
        EXPECT_TRUE(crowd.hasArrived(a));
        crowd.removeAgent(a);
    }
}

TEST_F(NavCrowdTest, FarFromAnySurfaceTheAgentWaitsOffIt) {
    const AgentId a = crowd.addAgent({50, 0, 50});
    EXPECT_TRUE(crowd.contains(a));
    EXPECT_TRUE(crowd.isEnabled(a));
    EXPECT_FALSE(crowd.isOnSurface(a));
    // Kept exactly as given, not moved to the nearest floor.
    EXPECT_EQ(crowd.position(a), Vec3(50, 0, 50));
    EXPECT_FALSE(crowd.setDestination(a, {0, 0, 5}));
    EXPECT_TRUE(crowd.warp(a, {5, 0, 5}));
    EXPECT_TRUE(crowd.isOnSurface(a));
}

TEST_F(NavCrowdTest, AgentsHeadingForOneSpotKeepApartAndSettle) {
    struct Case { const char* name; std::vector<Vec3> starts; };
    const Case cases[] = {
        {"from both sides", {{-6, 0, 6}, {6, 0, 6}}},
        {"from four sides", {{-6, 0, 6}, {6, 0, 6}, {0, 0, 2}, {0, 0, 9}}},
        {"one behind another", {{-8, 0, 6}, {-6.5f, 0, 6}, {-5, 0, 6}}},
    };
    AgentParams params;
    params.radius = 0.4f;
    const Vec3 spot{0, 0, 6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh crowd for each case, so agents at rest from the one before don't take up the
        // spot.
        NavCrowd group(surface);
        std::vector<AgentId> ids;
        for (const Vec3& p : c.starts) {
            ids.push_back(group.addAgent(p, params));
            ASSERT_TRUE(group.setDestination(ids.back(), spot));
        }
        float closest = 1e9f;
        for (int frame = 0; frame < static_cast<int>(20.0f / kFrame); ++frame) {
            group.update(kFrame);
            for (std::size_t i = 0; i < ids.size(); ++i)
                for (std::size_t j = i + 1; j < ids.size(); ++j)
                    closest = std::min(closest, flatDistance(group.position(ids[i]), group.position(ids[j])));
        }
        // With radius 0.4 two agents touch at 0.8 between centres; the bound of 0.68 allows them a
        // squeeze of 15 percent.
        EXPECT_GT(closest, 2.0f * params.radius * 0.85f);  // touching at worst, never through each other
        std::vector<Vec3> rest;
        for (const AgentId id : ids) {
            EXPECT_TRUE(group.hasArrived(id));
            // There is room for only one on the spot itself, so the others must count as arrived
            // close to it.
            EXPECT_LT(flatDistance(group.position(id), spot), 2.5f);
            rest.push_back(group.position(id));
        }
        // Further steps after arrival would show neighbours still pushing each other off their
        // places.
        for (int frame = 0; frame < 120; ++frame) group.update(kFrame);
        for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_LT(distance(group.position(ids[i]), rest[i]), 1e-3f);
    }
}

TEST_F(NavCrowdTest, BusyWardKeepsEveryoneArriving) {
    // Goals near walls and near standing agents once froze walkers just short of them.
    NavBuildInput in = roomWithDesk();
    in.obstacles.push_back(NavBox{{-5, 1, 5}, {3, 1, 0.15f}, 0.0f});
    in.obstacles.push_back(NavBox{{6, 0.5f, -5}, {1, 0.5f, 2}, 30.0f});
    ASSERT_TRUE(surface.build(in, nullptr));
    Random rng(11);
    // Draws again until the point is walkable, so no start or goal lies inside an obstacle. It
    // would not return on a surface with nothing walkable in this range.
    const auto somewhere = [&] {
        for (;;) {
            const Vec3 p{rng.rangeFloat(-9.5f, 9.5f), 0, rng.rangeFloat(-9.5f, 9.5f)};
            if (surface.isWalkable(p)) return p;
        }
    };
    constexpr int kAgents = 25;
    std::vector<AgentId> ids;
    std::vector<float> stalled(kAgents, 0.0f);
    std::vector<int> arrivals(kAgents, 0);
    float longestStall = 0.0f;
    for (int i = 0; i < kAgents; ++i) {
        ids.push_back(crowd.addAgent(somewhere()));
        crowd.setDestination(ids.back(), somewhere());
    }
    run(40.0f, [&] {
        for (int i = 0; i < kAgents; ++i) {
            if (crowd.hasArrived(ids[i])) {
                EXPECT_EQ(length(crowd.velocity(ids[i])), 0.0f);
                // A new goal follows at once, so arrivals counts finished walks and the ward stays
                // busy for the full 40 seconds.
                ++arrivals[i];
                crowd.setDestination(ids[i], somewhere());
                stalled[i] = 0.0f;
            } else {
                // Measures unbroken time below a speed of 0.1; one faster frame sets it back to 0,
                // so short waits don't add up over a walk.
                stalled[i] = length(crowd.velocity(ids[i])) < 0.1f ? stalled[i] + kFrame : 0.0f;
                longestStall = std::max(longestStall, stalled[i]);
            }
        }
        return false;
    });
    EXPECT_LT(longestStall, 3.0f);
    for (int i = 0; i < kAgents; ++i) EXPECT_GE(arrivals[i], 3) << "agent " << i;
}

TEST_F(NavCrowdTest, RebuildKeepsAgentsWalkingToTheirTargets) {
    NavBuildInput in = roomWithDesk();
    in.floors.push_back(floorPiece(20, 0, 5, 5));  // a closed room across a gap
    ASSERT_TRUE(surface.build(in, nullptr));
    const AgentId walker = crowd.addAgent({-5, 0, -5});
    const AgentId buyer = crowd.addAgent({5, 0, 5});
    ASSERT_TRUE(crowd.setDestination(walker, {5, 0, -5}));
    ASSERT_TRUE(crowd.setDestination(buyer, {20, 0, 0}));  // unreachable for now: ends at the best point
    run(8.0f);
    EXPECT_TRUE(crowd.hasArrived(buyer));
    // The buyer has arrived, yet more than 5 short of the goal: arriving alone doesn't prove that
    // the goal was reachable.
    EXPECT_GT(flatDistance(crowd.position(buyer), {20, 0, 0}), 5.0f);
    crowd.setDestination(buyer, {0, 0, -5});
    run(0.5f);

    const Vec3 before = crowd.position(walker);
    in.floors.push_back(floorPiece(12.5f, 0, 3, 2));  // the corridor opens
    ASSERT_TRUE(surface.build(in, nullptr));
    // The new surface must take the walker over where it stood, with its destination kept.
    EXPECT_LT(distance(crowd.position(walker), before), 0.05f);
    EXPECT_TRUE(crowd.hasDestination(walker));
    // The goal that was out of reach before; with the corridor in place the path must lead all the
    // way.
    ASSERT_TRUE(crowd.setDestination(buyer, {20, 0, 0}));
    run(20.0f, [&] { return crowd.hasArrived(walker) && crowd.hasArrived(buyer); });
    EXPECT_LT(flatDistance(crowd.position(walker), {5, 0, -5}), 0.05f);
    EXPECT_LT(flatDistance(crowd.position(buyer), {20, 0, 0}), 0.05f);
}

TEST_F(NavCrowdTest, RepeatingTheSameDestinationDoesNotRestartTheWalk) {
    const AgentId a = crowd.addAgent({-8, 0, -8});
    const Vec3 goal{8, 0, 8};
    const int frames = run(20.0f, [&] {
        crowd.setDestination(a, goal);  // as a behaviour does on every step
        return crowd.hasArrived(a);
    });
    EXPECT_TRUE(crowd.hasArrived(a));
    // Corner to corner is about 22.6 in a straight line, so under 10 seconds needs more than 2.2 a
    // second, out of reach for a walker set back to standing on every step.
    EXPECT_LT(frames * kFrame, 10.0f);
}

TEST_F(NavCrowdTest, RemovedIdsNeverMatchNewAgents) {
    const AgentId a = crowd.addAgent({0, 0, -5});
    crowd.removeAgent(a);
    const AgentId b = crowd.addAgent({0, 0, 5});
    EXPECT_FALSE(crowd.contains(a));
    EXPECT_TRUE(crowd.contains(b));
    // Even if the new agent takes the freed place the ids must differ, or whoever kept the old one
    // would steer a stranger.
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(crowd.setDestination(a, {5, 0, 5}));
    crowd.removeAgent(a);  // a stale id is ignored
    EXPECT_EQ(crowd.agentCount(), 1);
    EXPECT_FALSE(crowd.contains(AgentId{}));
}

TEST_F(NavCrowdTest, ADefaultCrowdHoldsAStressLevelOfPatients) {
    // Well past the 2,048 a crowd once stopped at: every agent stands on the surface and the first still walks.
    Random rng(3);
    std::vector<AgentId> ids;
    for (int i = 0; i < 5000; ++i) {
        ids.push_back(crowd.addAgent({rng.rangeFloat(-9, 9), 0, rng.rangeFloat(-9, 9)}));
        ASSERT_TRUE(ids.back().valid()) << i;
    }
    EXPECT_EQ(crowd.agentCount(), 5000);
    for (const AgentId id : ids) ASSERT_TRUE(crowd.isOnSurface(id));
    ASSERT_TRUE(crowd.setDestination(ids.back(), {0, 0, 5}));
    EXPECT_GT(crowd.remainingDistance(ids.back()), 0.0f);
}

TEST_F(NavCrowdTest, ACeilingAboveDetoursLimitIsCutToIt) {
    // Detour's neighbour grid would wrap past kMaxCrowdAgents; the crowd refuses the next agent instead.
    NavCrowdSettings settings;
    // 1 << 20 asks for 1,048,576 agents, so the crowd has to lower the ceiling itself.
    settings.maxAgents = 1 << 20;
    settings.initialAgents = kMaxCrowdAgents;
    NavCrowd big(surface, settings);
    Random rng(4);
    for (int i = 0; i < kMaxCrowdAgents; ++i)
        ASSERT_TRUE(big.addAgent({rng.rangeFloat(-9, 9), 0, rng.rangeFloat(-9, 9)}).valid()) << i;
    EXPECT_FALSE(big.addAgent({0, 0, -5}).valid());
    EXPECT_EQ(big.agentCount(), kMaxCrowdAgents);
    big.update(kFrame);  // a full neighbour grid steps like any other
}

TEST_F(NavCrowdTest, AgentsAddedBeyondTheFirstRoomLeaveTheWalkersWalking) {
    NavCrowdSettings settings;
    // Room for two at first, so the third agent below makes the crowd grow while one of them is
    // walking.
    settings.initialAgents = 2;
    NavCrowd small(surface, settings);
    const AgentId walker = small.addAgent({0, 0, -5});
    const AgentId stander = small.addAgent({-5, 0, 5});
    ASSERT_TRUE(small.setDestination(walker, {0, 0, 5}));
    for (int i = 0; i < 30; ++i) small.update(kFrame);
    const Vec3 before = small.position(walker);
    const AgentId third = small.addAgent({5, 0, 5});  // the crowd makes room here
    ASSERT_TRUE(third.valid());
    EXPECT_TRUE(small.isOnSurface(third));
    EXPECT_LT(distance(small.position(walker), before), 0.01f) << "put back where it stood";
    EXPECT_TRUE(small.hasDestination(walker));
    EXPECT_LT(distance(small.position(stander), Vec3{-5, 0, 5}), 0.01f);
    // At most 1,200 steps, so a walker that lost its path fails the check below instead of looping
    // for good.
    for (int i = 0; i < 20 * 60 && !small.hasArrived(walker); ++i) small.update(kFrame);
    EXPECT_TRUE(small.hasArrived(walker));
    EXPECT_LT(distance(small.position(walker), Vec3{0, 0, 5}), 0.05f);
}

TEST_F(NavCrowdTest, FullCrowdRefusesMoreAgents) {
    NavCrowdSettings settings;
    settings.maxAgents = 2;
    NavCrowd small(surface, settings);
    EXPECT_TRUE(small.addAgent({-5, 0, -5}).valid());
    EXPECT_TRUE(small.addAgent({5, 0, -5}).valid());
    // At its maximum the crowd doesn't grow; the caller gets an invalid id and has to check for
    // it.
    EXPECT_FALSE(small.addAgent({5, 0, 5}).valid());
}

}  // namespace
}  // namespace wr::nav
