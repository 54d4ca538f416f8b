// No shipped hospital ever shows the void past its surroundings: from anywhere a player can
// stand in a fully bought hospital, phone upright or sideways, and through every view of the
// tutorial, the patch of ground the camera sees lies on ground the surroundings draw, whatever
// the town round it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "game/presentation/Camera_Follow.h"
#include "game/presentation/Misc_Surroundings.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/gfx/scene_drawing.h"
#include "platform/level/level.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/scene_navigation.h"

namespace wr::game {
namespace {

constexpr float kAspects[] = {390.0f / 844.0f, 844.0f / 390.0f, 1280.0f / 720.0f};

struct Surroundings {
    SceneNavigation nav;
    Engine engine;
    ComponentRegistry registry;
    Level level{registry, engine.ui};

    // Loads the level on `prefs` (as a returning or a first game would find them) and starts it.
    void open(const std::string& path, bool everythingBought) {
        app::registerAllTypes(registry, engine.ui);
        engine.navigation = &nav;
        if (everythingBought) {
            engine.prefs.setInt("GAME_INFO_TUTORIAL", 4);
            for (int area = 1; area <= 3; ++area) engine.prefs.setInt("UNLOCK_AREA" + std::to_string(area), 1);
            for (int bed = 1; bed <= 30; ++bed) engine.prefs.setInt("UNLOCK_BED" + std::to_string(bed), 1);
        }
        std::string error;
        ASSERT_TRUE(level.load(path, engine.scene, &error)) << error;
        level.start(engine.scene);
        ASSERT_TRUE(nav.rebuild(engine));
        engine.frame(1.0 / 60.0);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) engine.frame(1.0 / 60.0);
    }
    const Misc_Surroundings* surroundings() const { return engine.scene.findComponent<Misc_Surroundings>(); }

    // Whether the camera as it stands now sees only drawn ground, on every screen shape.
    void expectViewOnGround(const std::string& where) {
        const Misc_Surroundings* s = surroundings();
        ASSERT_TRUE(s);
        const GroundRect& ground = s->ground();
        const gfx::Camera3D cam = gfx::sceneCamera(engine.scene);
        for (const float aspect : kAspects) {
            std::array<Vec3, 4> corners;
            const gfx::Camera3D fit = gfx::fitToAspect(cam, aspect);
            ASSERT_TRUE(groundFootprint(fit.position, fit.rotation, fit.fovYDegrees, aspect, 0.0f, &corners, fit.centreDrop))
                << where << " at aspect " << aspect << " sees the horizon";
            for (const Vec3& c : corners)
                EXPECT_TRUE(ground.contains(c)) << where << " at aspect " << aspect << " sees (" << c.x << ", " << c.z
                                                << ") past the ground [" << ground.minX << ", " << ground.maxX << "] x ["
                                                << ground.minZ << ", " << ground.maxZ << "]";
        }
    }
};

std::vector<std::string> levelFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WR_SOURCE_DIR) + "/content/levels"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

struct SurroundingsLevel : ::testing::TestWithParam<std::string>, Surroundings {
    void open(bool everythingBought) {
        Surroundings::open(std::string(WR_SOURCE_DIR) + "/content/levels/" + GetParam(), everythingBought);
    }
};

TEST_P(SurroundingsLevel, NoViewFromTheOutlineOfAFullyBoughtHospitalReachesPastTheGround) {
    open(true);
    run(0.5);  // the bought beds and the wings come back
    GameObject* player = engine.scene.find("Player");
    ASSERT_TRUE(player);
    // The outline: the edges of every walkable floor (the east wing's too), as the level has them.
    std::vector<Vec3> outline;
    int floors = 0;
    engine.scene.forEachObject([&](const GameObject& o) {
        const auto* floor = o.getComponent<NavFloor>();
        if (!floor || !o.activeInHierarchy()) return;
        ++floors;
        const nav::NavBox b = floor->worldBox();
        const float x0 = b.center.x - b.halfExtents.x, x1 = b.center.x + b.halfExtents.x;
        const float z0 = b.center.z - b.halfExtents.z, z1 = b.center.z + b.halfExtents.z;
        for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
            outline.push_back({x0 + (x1 - x0) * t, 0, z0});
            outline.push_back({x0 + (x1 - x0) * t, 0, z1});
            outline.push_back({x0, 0, z0 + (z1 - z0) * t});
            outline.push_back({x1, 0, z0 + (z1 - z0) * t});
        }
    });
    EXPECT_GE(floors, 2) << "the main floor and at least one wing";
    const float standY = player->position().y;
    for (const Vec3& p : outline) {
        player->setPosition({p.x, standY, p.z});
        run(0.4);  // the follow settles
        player->setPosition({p.x, standY, p.z});
        expectViewOnGround("the player at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")");
    }
}

TEST_P(SurroundingsLevel, NoViewOfTheTutorialReachesPastTheGround) {
    open(false);
    expectViewOnGround("the first frame of a first game");
    Camera_Follow* cam = Camera_Follow::instance;
    ASSERT_TRUE(cam);
    ASSERT_EQ(cam->All_Tutorial_Obj.size(), 4u);
    // Each step's swing to its marker and back, looked at every few frames on the way.
    for (int step = 1; step <= 3; ++step) {
        engine.prefs.setInt("GAME_INFO_TUTORIAL", step);
        cam->BT_Camera_Follow_To_Info_Target(step);
        for (int i = 0; i < 60 * 5; i += 6) {
            run(0.1);
            expectViewOnGround("the swing to marker " + std::to_string(step) + " after " + std::to_string(i) + " frames");
        }
    }
}

TEST_P(SurroundingsLevel, TheGroundIsCoveredWithoutAGap) {
    open(false);
    const Misc_Surroundings* s = surroundings();
    ASSERT_TRUE(s);
    const GroundRect& g = s->ground();
    EXPECT_GT(g.width(), 60.0f);
    // Every point of the ground lies on a flat patch of it.
    std::vector<Mat4> patches;
    for (const gfx::Instance3D& piece : s->pieces())
        if (piece.shape == gfx::Shape::Plane) patches.push_back(inverse(piece.model));
    for (float x = g.minX + 0.05f; x < g.maxX; x += 0.7f)
        for (float z = g.minZ + 0.05f; z < g.maxZ; z += 0.7f) {
            bool covered = false;
            for (const Mat4& toPatch : patches) {
                const Vec3 local = transformPoint(toPatch, {x, 0, z});
                if (std::fabs(local.x) <= 5.0f && std::fabs(local.z) <= 5.0f) {
                    covered = true;
                    break;
                }
            }
            ASSERT_TRUE(covered) << "a gap in the ground at (" << x << ", " << z << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SurroundingsLevel, ::testing::ValuesIn(levelFiles()), [](const auto& info) {
    std::string name = info.param.substr(0, info.param.size() - 5);
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

}  // namespace
}  // namespace wr::game
