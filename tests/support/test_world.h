#pragma once
// An engine with the platform's component types and a level built from inline JSON.
#include <string>

#include "platform/engine/engine.h"
#include "platform/level/level.h"
#include "platform/level/platform_types.h"

namespace wr::test {

struct TestWorld {
    Engine engine;
    ComponentRegistry registry;
    Level level{registry, engine.ui};

    TestWorld() { registerPlatformTypes(registry); }

    /// Loads `json` as a level and starts it; returns the load error, empty on success.
    std::string load(const std::string& json, bool start = true) {
        std::string error;
        if (!level.loadText(json, "test.json", engine.scene, &error)) return error;
        if (start) level.start(engine.scene);
        return {};
    }
    GameObject* find(const std::string& path) const { return engine.scene.find(path); }
    void frames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.frame(seconds);
    }
};

}  // namespace wr::test
