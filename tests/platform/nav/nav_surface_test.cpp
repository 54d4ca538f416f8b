/*
 * Builds NavSurface from plain boxes and checks its queries: walkability, nearest point and path
 * length. Boxes are given by centre and half extents, and nearly all tests start from the shared
 * room, a floor with a desk at its middle. Build takes the whole input again each time, so a
 * change means editing the input and building once more. The generation number tells users of a
 * surface whether it was replaced, so tests compare it before and after successful builds, failed
 * builds and clear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_test_floor.h"

namespace wr::nav {
namespace {

using test::floorPiece;
using test::roomWithDesk;

struct BadInput {
    const char* name;
    NavBuildInput input;
};

// Each bad input is tried on a new surface and on one already built, because a failed build must
// leave either of them as it was.
TEST(NavSurface, BadInputFailsWithOneLineAndKeepsThePreviousSurface) {
    NavBuildInput noFloors;
    NavBuildInput zeroCell = roomWithDesk();
    zeroCell.settings.cellSize = 0.0f;
    NavBuildInput nanFloor = roomWithDesk();
    nanFloor.floors[0].center.x = std::numeric_limits<float>::quiet_NaN();
    NavBuildInput negativeObstacle = roomWithDesk();
    negativeObstacle.obstacles[0].halfExtents.z = -1.0f;
    NavBuildInput allBlocked = roomWithDesk();
    // Half extents of 20 cover the whole floor, so the input is well formed but leaves nothing to
    // walk on.
    allBlocked.obstacles[0].halfExtents = {20, 2, 20};
    const BadInput cases[] = {{"no floors", noFloors},
                              {"zero cell size", zeroCell},
                              {"NaN floor", nanFloor},
                              {"negative obstacle", negativeObstacle},
                              {"everything blocked", allBlocked}};
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        NavSurface fresh;
        std::string error;
        EXPECT_FALSE(fresh.build(c.input, &error));
        EXPECT_FALSE(error.empty());
        // The message must fit on one line of a log.
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_TRUE(fresh.empty());

        NavSurface built;
        ASSERT_TRUE(built.build(roomWithDesk(), nullptr));
        const std::uint32_t generation = built.generation();
        // The error pointer may be null, and the failure must still be reported through the return
        // value.
        EXPECT_FALSE(built.build(c.input, nullptr));
        EXPECT_FALSE(built.empty());
        // An unchanged generation tells users that what they derived from this surface still
        // holds.
        EXPECT_EQ(built.generation(), generation);
        EXPECT_TRUE(built.isWalkable({5, 0, 5}));
    }
}

TEST(NavSurface, WalkableWhereFloorIsFreeOfObstaclesAndEdges) {
    NavSurface s;
    std::string error;
    ASSERT_TRUE(s.build(roomWithDesk(), &error)) << error;
    struct Probe { Vec3 p; bool walkable; };
    // The desk ends at z 1, so z 1.2 is bare floor but only 0.2 away, too close for an agent's
    // centre. The same goes for x 9.9 with the edge at 10.
    const Probe probes[] = {
        {{5, 0, 5}, true},      {{-6, 0.3f, 0}, true},  // a little above the floor still counts
        {{0, 0, 0}, false},     {{2.5f, 0, 0.5f}, false},  // under the desk
        {{0, 0, 1.2f}, false},  // within an agent radius of the desk
        {{9.9f, 0, 0}, false},  // within an agent radius of the floor's edge
        {{15, 0, 0}, false},    {{5, 3, 5}, false},  // beside and far above the floor
    };
    for (const Probe& pr : probes)
        EXPECT_EQ(s.isWalkable(pr.p), pr.walkable) << pr.p.x << "," << pr.p.y << "," << pr.p.z;
}

TEST(NavSurface, NearestPointLiesOnTheFloorTop) {
    NavSurface s;
    NavBuildInput in = roomWithDesk();
    // Centre height 0.9 plus half extent 0.1 puts the top at 1, the height the query below
    // expects.
    in.floors.push_back(NavBox{{30, 0.9f, 0}, {5, 0.1f, 5}, 30.0f});  // a raised, turned platform
    ASSERT_TRUE(s.build(in, nullptr));
    const std::optional<Vec3> onFloor = s.nearestPoint({4, 0.7f, 4});
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->y, 0.0f, 0.02f);
    // Over open floor only the height is corrected, and the point must not slide sideways.
    EXPECT_NEAR(onFloor->x, 4.0f, 1e-3f);
    const std::optional<Vec3> fromDesk = s.nearestPoint({0, 0, 0.5f});
    ASSERT_TRUE(fromDesk);
    EXPECT_TRUE(s.isWalkable(*fromDesk));
    // Starting from z 0.5 under the desk, the result has to lie beyond its long edge.
    EXPECT_GE(std::fabs(fromDesk->z), 1.0f);
    const std::optional<Vec3> onPlatform = s.nearestPoint({30, 1, 0});
    ASSERT_TRUE(onPlatform);
    EXPECT_NEAR(onPlatform->y, 1.0f, 0.21f);  // within a cell height off the lowest floor's level
    // Too far from both floors, so there is no answer instead of a distant one.
    EXPECT_FALSE(s.nearestPoint({60, 0, 0}));
}

TEST(NavSurface, PathBendsAroundTheDesk) {
    NavSurface s;
    ASSERT_TRUE(s.build(roomWithDesk(), nullptr));
    const std::optional<float> len = s.pathLength({0, 0, -5}, {0, 0, 5});
    ASSERT_TRUE(len);
    // Around the 6 wide desk with clearance: clearly longer than the straight 10.
    EXPECT_GT(*len, 11.0f);
    // Cutting the bare desk corners would give 5 + 2 + 5 = 12. Clearance adds a little, and 16
    // catches a path that wanders.
    EXPECT_LT(*len, 16.0f);
}

TEST(NavSurface, AddedFloorBecomesReachableAfterRebuild) {
    NavBuildInput in;
    in.floors.push_back(floorPiece(0, 0, 10, 10));
    in.floors.push_back(floorPiece(20, 0, 5, 5));  // a room across a gap
    NavSurface s;
    ASSERT_TRUE(s.build(in, nullptr));
    EXPECT_TRUE(s.isWalkable({20, 0, 0}));
    // Both ends are walkable, yet there is no length at all. A partial path up to the gap must not
    // pass for a real one.
    EXPECT_FALSE(s.pathLength({0, 0, 0}, {20, 0, 0}));
    EXPECT_FALSE(s.isWalkable({12.5f, 0, 0}));

    in.floors.push_back(floorPiece(12.5f, 0, 3, 2));  // the corridor that is bought later
    const std::uint32_t before = s.generation();
    ASSERT_TRUE(s.build(in, nullptr));
    EXPECT_NE(s.generation(), before);
    EXPECT_TRUE(s.isWalkable({12.5f, 0, 0}));
    const std::optional<float> len = s.pathLength({0, 0, 0}, {20, 0, 0});
    ASSERT_TRUE(len);
    // With the corridor in place the way is a straight 20, so a larger value would mean a detour
    // at the seams.
    EXPECT_NEAR(*len, 20.0f, 0.5f);
}

TEST(NavSurface, RebuildingTwiceEqualsOnce) {
    NavBuildInput in = roomWithDesk();
    in.obstacles.push_back(NavBox{{-6, 1, 6}, {0.3f, 1, 3}, 45.0f});
    NavSurface once, twice;
    ASSERT_TRUE(once.build(in, nullptr));
    ASSERT_TRUE(twice.build(in, nullptr));
    // The second build on the same object must not add to or inherit from the first, which the
    // polygon count and path lengths would show.
    ASSERT_TRUE(twice.build(in, nullptr));
    EXPECT_EQ(once.polyCount(), twice.polyCount());
    const Vec3 probes[] = {{0, 0, -5}, {0, 0, 5}, {-8, 0, 8}, {7, 0, -7}, {-5, 0, 5}};
    // All 25 ordered pairs are compared, including each point with itself.
    for (const Vec3& a : probes) {
        for (const Vec3& b : probes) {
            const std::optional<float> x = once.pathLength(a, b), y = twice.pathLength(a, b);
            // Either both surfaces find a path or neither does, and only then can the lengths be
            // compared.
            ASSERT_EQ(x.has_value(), y.has_value());
            if (x) {
                EXPECT_FLOAT_EQ(*x, *y);
            }
        }
        EXPECT_EQ(once.isWalkable(a), twice.isWalkable(a));
    }
}

TEST(NavSurface, ClearEmptiesAndBumpsTheGeneration) {
    NavSurface s;
    ASSERT_TRUE(s.build(roomWithDesk(), nullptr));
    const std::uint32_t g = s.generation();
    s.clear();
    EXPECT_TRUE(s.empty());
    // Clearing counts as a change, so users are told to drop what they held. Queries afterwards
    // report nothing found instead of failing.
    EXPECT_NE(s.generation(), g);
    EXPECT_FALSE(s.nearestPoint({5, 0, 5}));
    EXPECT_FALSE(s.isWalkable({5, 0, 5}));
}

}  // namespace
}  // namespace wr::nav
