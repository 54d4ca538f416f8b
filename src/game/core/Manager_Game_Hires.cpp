/*
 * Handles the one-time purchases: BuyOnce checks, pays and records the sale, and each handler then
 * switches the scene to the same state that RestoreHires rebuilds at the next start.
 */
#include "game/core/Manager_Game.h"
#include "game/core/hire_prices.h"
#include "game/core/prefs_keys.h"
#include "game/core/ui_helpers.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"

namespace wr::game {

bool Manager_Game::BuyOnce(const char* flagKey, int price) {
    PrefsStore& p = engine().prefs;
    // Checked before the balance, so pressing something already bought never brings up the
    // not-enough dialog.
    if (p.getInt(flagKey) != 0) return false;
    if (!CanPay(price)) return false;
    // The flag is 0 here, so it becomes 1, the exact value RestoreHires looks for.
    p.setInt(flagKey, saturatingAdd(p.getInt(flagKey), 1));
    DecreaseCurrency(price);
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_upgrade_CLICK_Sound();
    return true;
}

void Manager_Game::BT_Hire_CASHIER_BUY() {
    if (!BuyOnce(keys::BuyCashierHelp, kCashierPrice)) return;
    IS_Cashier = true;
    setShown(HireMe_Dialog, false);
    setShown(cashier_Char_Obj, true);
    setShown(Hireme_Trigger_Obj, false);
}

void Manager_Game::BT_WAX_Treatment_BUY() {
    if (!BuyOnce(keys::BuyWaxTreatment, kWaxPrice)) return;
    setShown(BUY_WAX_Dialog, false);
    setShown(Unlock_Wax_Trigger_Obj, true);
    setShown(Lock_Wax_Obj, false);
}

void Manager_Game::BT_Hire_Helper_BUY() {
    if (!BuyOnce(keys::BuyHelperAssi, kHelperPrice)) return;
    setInteractable(Helper_Buy_BTN, false);
    setShown(Helper_AI_Obj, true);
    setShown(Helper_Tick_Obj, true);
}

}  // namespace wr::game
