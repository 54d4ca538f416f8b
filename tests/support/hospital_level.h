#pragma once
// The real hospital level loaded in-process, started, its surface built and one frame run
// (the first patient, a copy of its template, has come in).
#include <gtest/gtest.h>

#include <string>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/level/level.h"
#include "platform/nav/scene_navigation.h"

namespace wr::test {

inline const std::string kHospitalLevel = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";

struct HospitalLevelFixture : ::testing::Test {
    SceneNavigation nav;
    Engine engine;
    ComponentRegistry registry;
    Level level{registry, engine.ui};

    void SetUp() override {
        app::registerAllTypes(registry, engine.ui);
        engine.navigation = &nav;
        std::string error;
        ASSERT_TRUE(level.load(kHospitalLevel, engine.scene, &error)) << error;
        level.start(engine.scene);
        ASSERT_TRUE(nav.rebuild(engine));
        engine.frame(1.0 / 60.0);
    }
};

}  // namespace wr::test
