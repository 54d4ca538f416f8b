#include "app/game_types.h"

#include "game/core/core_types.h"
#include "platform/level/platform_types.h"

namespace wr::app {

void registerAllTypes(ComponentRegistry& registry, UiSystem& ui) {
    registerPlatformTypes(registry);
    game::registerCoreTypes(registry, ui);
}

}  // namespace wr::app
