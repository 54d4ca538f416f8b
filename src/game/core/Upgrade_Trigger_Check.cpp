/*
 * Shows purchase dialogs when the player's collider enters a floor zone and hides them when it
 * leaves or the zone is disabled. playerInside_ ties the three events together: entering sets it,
 * leaving or being disabled clears it, so disabling an empty zone touches no dialog. The four
 * flags are tested independently, so one zone can open several dialogs at once.
 */
#include "game/core/Upgrade_Trigger_Check.h"

#include "game/core/Manager_Game.h"
#include "game/core/core_types.h"
#include "game/core/prefs_keys.h"
#include "game/core/ui_helpers.h"
#include "game/core/vibration.h"
#include "platform/physics/collider.h"

namespace wr::game {

// Without a game manager nobody counts as the player, so enter and exit events are then ignored.
bool Upgrade_Trigger_Check::isPlayer(const Collider& other) const {
    return Manager_Game::Instance && other.object().layer() == Manager_Game::Instance->Layers.Player;
}

void Upgrade_Trigger_Check::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    playerInside_ = true;
    OpenDialogs();
    Vibrate_Call();
}

void Upgrade_Trigger_Check::onTriggerExit(Collider& other) {
    if (!isPlayer(other)) return;
    playerInside_ = false;
    CloseDialogs();
}

void Upgrade_Trigger_Check::onDisable() {
    // A purchase may hide the zone under the player (the cashier hire does): no exit follows.
    if (!playerInside_) return;
    // Cleared along with closing, so a second disable does not hide dialogs that another zone may
    // have opened since.
    playerInside_ = false;
    CloseDialogs();
}

void Upgrade_Trigger_Check::OpenDialogs() {
    Manager_Game* g = Manager_Game::Instance;
    if (!g) return;
    if (IS_Upgrade) setShown(g->Upgrade_Dialog, true);
    if (IS_CASHIER) setShown(g->HireMe_Dialog, true);
    if (IS_WAX_Buy_Dialog) setShown(g->BUY_WAX_Dialog, true);
    if (IS_Shampoo_Buy_Dialog) {
        // Wax comes before shampoo: the dialog opens either way, but shows the need-wax text until
        // the stored flag is 1 and the info text after that.
        const bool waxBought = engine().prefs.getInt(keys::BuyWaxTreatment) == 1;
        setShown(g->Shampoo_Need_wax_TXT_Obj, !waxBought);
        setShown(g->Shamppo_info_TXT_Obj, waxBought);
        setShown(g->BUY_Shampoo_Dialog, true);
    }
}

void Upgrade_Trigger_Check::CloseDialogs() {
    Manager_Game* g = Manager_Game::Instance;
    if (!g) return;
    const bool anyDialog = IS_Upgrade || IS_CASHIER || IS_WAX_Buy_Dialog || IS_Shampoo_Buy_Dialog;
    if (IS_Upgrade) setShown(g->Upgrade_Dialog, false);
    if (IS_CASHIER) setShown(g->HireMe_Dialog, false);
    if (IS_WAX_Buy_Dialog) setShown(g->BUY_WAX_Dialog, false);
    if (IS_Shampoo_Buy_Dialog) setShown(g->BUY_Shampoo_Dialog, false);
    // Opening never shows this one, yet it must not outlive the dialog it belongs with; a zone
    // without flags leaves it alone.
    if (anyDialog) setShown(g->Not_Enough_Dialog, false);
}

void Upgrade_Trigger_Check::Vibrate_Call() { VibrateIfAllowed(engine(), PulseKind::Success); }

void describe(TypeBuilder<Upgrade_Trigger_Check>& type) {
    using Z = Upgrade_Trigger_Check;
    type.field("IS_Upgrade", &Z::IS_Upgrade)
        .field("IS_CASHIER", &Z::IS_CASHIER)
        .field("IS_WAX_Buy_Dialog", &Z::IS_WAX_Buy_Dialog)
        .field("IS_Shampoo_Buy_Dialog", &Z::IS_Shampoo_Buy_Dialog);
}

}  // namespace wr::game
