#pragma once
// A test level with the navigation system attached: a 20 x 20 room (top at y = 0) with a
// 6 x 2 desk in the middle, long side across x, plus whatever objects a test adds.
#include <string>

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_registry.h"
#include "platform/nav/scene_navigation.h"
#include "support/test_world.h"

namespace wr::test {

/// Characters in this game stand with their pivot this high.
inline constexpr float kPivotY = 1.06f;

/// A NavAgent object at (x, kPivotY, z) with extra NavAgent fields (JSON members, may be empty).
inline std::string walker(const std::string& name, float x, float z, const std::string& fields = "") {
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(kPivotY) +
           ", " + std::to_string(z) + R"(], "components": { "NavAgent": {)" + fields + "} } }";
}

/// The room level; `objects` are further root objects, comma-led (", {...}").
inline std::string roomLevel(const std::string& objects, const std::string& extraTop = "") {
    return R"({ )" + extraTop + R"( "objects": [
      { "name": "Room", "components": { "NavFloor": { "center": [0, -0.1, 0], "size": [20, 0.2, 20] } },
        "children": [ { "name": "Desk", "position": [0, 0, 0],
                        "components": { "NavObstacle": { "center": [0, 0.5, 0], "size": [6, 1, 2] } } } ] })" +
           objects + "] }";
}

struct NavWorld {
    SceneNavigation nav;  // first: outlives the scene's agents
    TestWorld world;

    NavWorld() {
        registerNavTypes(world.registry);
        world.engine.navigation = &nav;
    }
    /// Loads and starts the level and builds its surface, as a session does; the load error or empty.
    std::string load(const std::string& json) {
        std::string error = world.load(json);
        if (error.empty()) nav.rebuild(world.engine);
        return error;
    }
    NavAgent* agent(const std::string& path) const {
        GameObject* o = world.find(path);
        return o ? o->getComponent<NavAgent>() : nullptr;
    }
    GameObject* find(const std::string& path) const { return world.find(path); }
    bool walkable(float x, float z) const { return nav.surface().isWalkable({x, 0.0f, z}); }
};

inline float flat(Vec3 a, Vec3 b) { return length(Vec3{a.x - b.x, 0.0f, a.z - b.z}); }

}  // namespace wr::test
