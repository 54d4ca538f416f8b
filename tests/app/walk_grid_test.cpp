/*
 * Loads a small level, builds a walking grid from its colliders and asks it for paths. A path
 * lists the points to walk to, without the start, and is empty when there is no way. The tests
 * cover going round a wall, a sealed box that cannot be entered, and a zone that is avoided unless
 * it is the goal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/bot/walk_grid.h"
#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/level/level.h"

namespace wr {
namespace {

using app::bot::WalkGrid;

// A floor with a wall across the middle (x = 0, z from -3 to 3), a zone on the way round it to
// the north, and a closed box in the south-east.
const char* const kFloor = R"({
  "format": 1,
  "layers": ["Default", "Ground", "Player", "Customer", "AI_Helper", "Wall"],
  "tags": ["Untagged", "Player"],
  "objects": [
    { "name": "Floor", "layer": "Ground", "components": { "Collider": { "shape": "Box", "size": [30, 0.2, 24], "center": [0, -0.1, 0] } } },
    { "name": "Rug", "position": [-4, 0, -6], "components": { "Collider": { "shape": "Box", "size": [3, 0.05, 3] } } },
    { "name": "Wall", "layer": "Wall", "components": { "Collider": { "shape": "Box", "size": [0.4, 1.6, 6], "center": [0, 0.8, 0] } } },
    { "name": "Zone", "position": [0, 0.02, 4], "components": {
        "Collider": { "shape": "Box", "isTrigger": true, "size": [2.2, 2, 2.2], "center": [0, 1, 0] },
        "Upgrade_Trigger_Check": { "IS_Upgrade": true } } },
    { "name": "Box", "position": [8, 0, -6], "children": [
        { "name": "N", "position": [0, 0, 1.5], "components": { "Collider": { "shape": "Box", "size": [3.4, 1.6, 0.4], "center": [0, 0.8, 0] } } },
        { "name": "S", "position": [0, 0, -1.5], "components": { "Collider": { "shape": "Box", "size": [3.4, 1.6, 0.4], "center": [0, 0.8, 0] } } },
        { "name": "E", "position": [1.5, 0, 0], "components": { "Collider": { "shape": "Box", "size": [0.4, 1.6, 3.4], "center": [0, 0.8, 0] } } },
        { "name": "W", "position": [-1.5, 0, 0], "components": { "Collider": { "shape": "Box", "size": [0.4, 1.6, 3.4], "center": [0, 0.8, 0] } } }
      ] }
  ]
})";

// The level is built from the registry and the engine's UI, so both must be declared before it.
// The types are registered before the text is loaded, and the grid is built last, once the
// colliders it reads are in the scene.
struct Floor {
    Engine engine;
    ComponentRegistry registry;
    Level level{registry, engine.ui};
    WalkGrid grid;

    Floor() {
        app::registerAllTypes(registry, engine.ui);
        std::string error;
        EXPECT_TRUE(level.loadText(kFloor, "floor.json", engine.scene, &error)) << error;
        level.start(engine.scene);
        grid.build(engine.scene);
    }
    /// Every point along the walk is off the solid cells.
    bool clear(Vec3 from, const std::vector<Vec3>& way) const {
        // The start is not part of the path, so the first leg is measured from it. An empty path
        // passes, which is why callers check for that first.
        Vec3 at = from;
        for (const Vec3& next : way) {
            // Both ends of a leg are tested. On an 8 unit leg the samples are 0.2 apart, close
            // enough not to step over the 0.4 thick wall.
            for (int i = 0; i <= 40; ++i) {
                const float t = static_cast<float>(i) / 40.0f;
                if (grid.solid({at.x + (next.x - at.x) * t, 0, at.z + (next.z - at.z) * t})) return false;
            }
            at = next;
        }
        return true;
    }
};

// Distance is measured across the floor, with height left out.
bool passesNear(const std::vector<Vec3>& way, Vec3 p, float r) {
    for (const Vec3& w : way)
        if (std::hypot(w.x - p.x, w.z - p.z) <= r) return true;
    return false;
}

TEST(WalkGrid, WalksRoundSolidCollidersAndOverTheFloor) {
    Floor f;
    EXPECT_TRUE(f.grid.solid({0, 0, 0}));
    EXPECT_FALSE(f.grid.solid({-4, 0, -6})) << "a collider lying flat on the floor is floor";
    // The straight line between these points meets the wall at z = 0, in the middle of its reach
    // from -3 to 3.
    const Vec3 from{-4, 0, 0}, to{4, 0, 0};
    const std::vector<Vec3> way = f.grid.path(from, to);
    ASSERT_FALSE(way.empty());
    EXPECT_TRUE(f.clear(from, way));
    EXPECT_FLOAT_EQ(way.back().x, to.x);
    EXPECT_FLOAT_EQ(way.back().z, to.z);
    EXPECT_GE(way.size(), 2u) << "no straight line through the wall";
    // The walk along the floor crosses the rug in a straight line.
    EXPECT_EQ(f.grid.path({-7, 0, -6}, {-1, 0, -6}).size(), 1u);
}

// The box has no gaps: each side is 3.4 long, so it reaches 1.7 from the middle, which is also the
// outer face of the sides standing at 1.5 with a half thickness of 0.2.
TEST(WalkGrid, NoWalkIntoAClosedRoom) {
    Floor f;
    EXPECT_TRUE(f.grid.path({-4, 0, 0}, {8, 0, -6}).empty());
}

TEST(WalkGrid, KeepsOffZonesExceptTheOneItIsGoingTo) {
    Floor f;
    // Round the north end of the wall: past the zone, not across it.
    const std::vector<Vec3> round = f.grid.path({-2, 0, 4}, {2, 0, 4});
    // The wall ends at z = 3, so at z = 4 the zone is all that stands in the straight line. The
    // zone reaches 1.1 from its centre, and no point of the path may come within 1.0.
    ASSERT_FALSE(round.empty());
    EXPECT_FALSE(passesNear(round, {0, 0, 4}, 1.0f));
    EXPECT_TRUE(f.clear({-2, 0, 4}, round));
    // Going to the zone itself: straight in.
    const GameObject* zone = f.engine.scene.find("Zone");
    // Naming the zone as the goal lifts the ban on entering it, so a single point is enough.
    const std::vector<Vec3> in = f.grid.path({-3, 0, 4}, {0, 0, 4}, zone);
    ASSERT_EQ(in.size(), 1u);
}

}  // namespace
}  // namespace wr
