#include <gtest/gtest.h>

#include <cmath>

#include "platform/web/grid_walk.h"

namespace wr {
namespace {

// A 20 x 20 room with a 6 x 2 desk in its middle, the floor's top at y = 0.
nav::NavBuildInput room() {
    nav::NavBuildInput in;
    in.floors.push_back({{0, -0.5f, 0}, {10, 0.5f, 10}, 0});
    in.obstacles.push_back({{0, 0.5f, 0}, {3, 0.5f, 1}, 0});
    return in;
}

bool crossesDesk(Vec3 a, Vec3 b) {
    for (int i = 0; i <= 100; ++i) {
        const Vec3 p = lerp(a, b, i / 100.0f);
        if (std::fabs(p.x) < 3.0f && std::fabs(p.z) < 1.0f) return true;
    }
    return false;
}

TEST(WalkGridTest, WalksAroundTheDeskOnTheFloorAndNeverThroughIt) {
    web::WalkGrid g;
    g.build(room());
    const Vec3 from{0, 0, -5}, to{0, 0, 5};
    const std::vector<Vec3> corners = g.path(from, to);
    ASSERT_GE(corners.size(), 2u);  // it must turn at least once
    EXPECT_TRUE(approxEqual(corners.back(), to));
    Vec3 at = from;
    for (const Vec3& c : corners) {
        EXPECT_FALSE(crossesDesk(at, c)) << c.x << " " << c.z;
        EXPECT_NEAR(c.y, 0.0f, 1e-4f);
        at = c;
    }
    // Around a 6-wide desk kept half a unit clear: longer than straight through, not absurdly so.
    const float len = web::WalkGrid::length(from, corners);
    EXPECT_GT(len, 10.5f);
    EXPECT_LT(len, 17.0f);
    // A clear straight line is one corner: the goal.
    EXPECT_EQ(g.path({-8, 0, -8}, {-8, 0, 8}).size(), 1u);
}

TEST(WalkGridTest, NearestPointKeepsClearOfEdgesAndObstaclesAndRespectsTheSearchBox) {
    web::WalkGrid g;
    g.build(room());
    struct Case { Vec3 p; bool found; };
    const Case cases[] = {
        {{5, 0, 5}, true},        // open floor: itself
        {{0, 0, 0}, true},        // inside the desk: pushed out by the agent radius
        {{9.9f, 0, 0}, true},     // within the radius of the wall: pulled in
        {{30, 0, 0}, false},      // far outside the search box
    };
    for (const Case& c : cases) {
        const auto q = g.nearest(c.p, {2, 4, 2});
        ASSERT_EQ(q.has_value(), c.found) << c.p.x << " " << c.p.z;
        if (!q) continue;
        EXPECT_TRUE(g.walkable(*q));
        EXPECT_FALSE(std::fabs(q->x) < 3.5f - 0.3f && std::fabs(q->z) < 1.5f - 0.3f);
        EXPECT_LE(std::fabs(q->x), 9.5f + 0.13f);  // the radius off the wall, to half a 0.25 cell
    }
}

TEST(WalkGridTest, NoPathToAWalledOffCornerAndNothingBuiltFromNoFloor) {
    nav::NavBuildInput in = room();
    in.obstacles.push_back({{6, 0.5f, 0}, {0.2f, 0.5f, 10}, 0});  // a wall across the room at x = 6
    web::WalkGrid g;
    g.build(in);
    EXPECT_TRUE(g.path({0, 0, -5}, {8, 0, 0}).empty());
    EXPECT_FALSE(g.path({0, 0, -5}, {-8, 0, 0}).empty());

    web::WalkGrid none;
    none.build({});
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.nearest({0, 0, 0}, {2, 4, 2}).has_value());
}

TEST(WalkGridTest, RotatedFloorsAreWalkableAlongTheirOwnAxes) {
    nav::NavBuildInput in;
    in.floors.push_back({{0, -0.5f, 0}, {10, 0.5f, 1.5f}, 90.0f});  // a corridor along z
    web::WalkGrid g;
    g.build(in);
    EXPECT_TRUE(g.walkable({0, 0, 8}));
    EXPECT_FALSE(g.walkable({8, 0, 0}));
}

}  // namespace
}  // namespace wr
