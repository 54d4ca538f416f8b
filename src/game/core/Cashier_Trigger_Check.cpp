#include "game/core/Cashier_Trigger_Check.h"

#include "game/core/Manager_Game.h"
#include "game/core/core_types.h"
#include "game/core/prefs_keys.h"
#include "game/presentation/Camera_Follow.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

namespace wr::game {

namespace {
/// The tutorial step that sends the player to the cash desk.
constexpr int kGoToCashDeskStep = 3;

bool isPlayer(const Collider& other) {
    return Manager_Game::Instance && other.object().layer() == Manager_Game::Instance->Layers.Player;
}
}  // namespace

void Cashier_Trigger_Check::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    Manager_Game::Instance->IS_Cashier = true;
    PrefsStore& prefs = engine().prefs;
    if (prefs.getInt(keys::GameInfoTutorial) != kGoToCashDeskStep) return;
    prefs.setInt(keys::GameInfoTutorial, saturatingAdd(prefs.getInt(keys::GameInfoTutorial), 1));
    if (Camera_Follow* camera = Camera_Follow::instance)
        camera->BT_Camera_Follow_To_Info_Target(prefs.getInt(keys::GameInfoTutorial));
}

void Cashier_Trigger_Check::onTriggerExit(Collider& other) {
    // A hired cashier keeps the desk staffed when the player walks off.
    if (isPlayer(other) && engine().prefs.getInt(keys::BuyCashierHelp) == 0)
        Manager_Game::Instance->IS_Cashier = false;
}

/// No fields: it only listens for the player at the cash desk.
void describe(TypeBuilder<Cashier_Trigger_Check>&) {}

}  // namespace wr::game
