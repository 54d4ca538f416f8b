#include "app/game_types.h"

#include "game/core/core_types.h"
#include "game/hotspots/hotspot_types.h"
#include "platform/level/platform_types.h"
#include "platform/nav/nav_registry.h"

namespace wr::app {

void registerAllTypes(ComponentRegistry& registry, UiSystem& ui) {
    registerPlatformTypes(registry);
    registerNavTypes(registry);
    game::registerCoreTypes(registry, ui);
    game::registerHotspotTypes(registry, ui);
}

}  // namespace wr::app
