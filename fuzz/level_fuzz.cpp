// Level files of any bytes: the loader either builds the level or says why in one line, and a
// level it builds plays its first seconds (start steps, navigation, physics, routines).
#include <cstddef>
#include <cstdint>

#include "app/game_types.h"
#include "fuzz_checks.h"
#include "game/core/prefs_keys.h"
#include "platform/engine/engine.h"
#include "platform/level/level.h"
#include "platform/nav/scene_navigation.h"
#include "platform/physics/scene_physics.h"

namespace {

// Long enough for the start-up routines (0.1 s restores, the first patient walking in).
constexpr int kFramesPlayed = 120;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wr;
    SceneNavigation navigation;  // as in the game: outlives the agents of the scene
    Engine engine;
    ComponentRegistry registry;
    app::registerAllTypes(registry, engine.ui);
    engine.prefs.setRanges(game::keys::kStoredRanges);
    engine.navigation = &navigation;
    engine.recordStepPoses = false;
    Level level(registry, engine.ui);
    ScenePhysics physics(engine, physics::WorldSettings{2.0f});
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!level.loadText(text, "fuzz.json", engine.scene, &error)) {
        fuzz::expectOneLine(error);
        return 0;
    }
    level.start(engine.scene);
    navigation.rebuild(engine);
    for (int i = 0; i < kFramesPlayed; ++i) engine.frame(1.0 / 60.0);
    return 0;
}
