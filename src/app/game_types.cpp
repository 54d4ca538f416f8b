/*
 * Fills the component registry with the platform's types first and the game's after them, and
 * gives the UI a handler for saving a replay. GameSession calls this in its constructor, so the
 * types are registered before open loads a level.
 */
#include "app/game_types.h"

#include "game/away/away_card.h"
#include "game/beds/beds_types.h"
#include "game/campaign/campaign_types.h"
#include "game/core/core_types.h"
#include "game/helper/helper_types.h"
#include "game/hotspots/hotspot_types.h"
#include "game/patients/patients_types.h"
#include "game/player/player_types.h"
#include "game/presentation/presentation_types.h"
#include "platform/level/platform_types.h"
#include "platform/nav/nav_registry.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/replay_save.h"
#include "platform/ui/ui_system.h"

namespace wr::app {

void registerAllTypes(ComponentRegistry& registry, UiSystem& ui) {
    registerPlatformTypes(registry);
    registerNavTypes(registry);
    registerPhysicsTypes(registry);
    // The cast is unchecked: it relies on the UI calling this handler only with a ReplaySave
    // component. The handler's text argument is ignored.
    ui.addHandler("ReplaySave", "Save", [](Component& c, std::string_view) { static_cast<ReplaySave&>(c).Save(); });
    game::registerCoreTypes(registry, ui);
    game::registerHotspotTypes(registry, ui);
    game::registerPlayerTypes(registry, ui);
    game::registerBedTypes(registry, ui);
    game::registerPatientTypes(registry, ui);
    game::registerHelperTypes(registry, ui);
    game::registerPresentationTypes(registry, ui);
    game::registerCampaignTypes(registry);
    game::registerAwayTypes(registry, ui);
}

}  // namespace wr::app
