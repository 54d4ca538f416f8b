// The one-time purchases: each button's handler buys its row of the purchase catalogue.
#include "game/core/Manager_Game.h"
#include "game/core/purchase_catalogue.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"

namespace wr::game {

// Stops without any change when the name has no catalogue row, the hire is already bought or the
// money falls short; only the last shows the player a refusal.
void Manager_Game::BuyHire(const char* botName) {
    const Purchasable* row = FindByBotName(botName);
    if (!row) return;
    PrefsStore& p = engine().prefs;
    if (p.getInt(row->storeKey) != 0) return;
    const int price = PriceOf(*row, this);
    if (!CanPay(price)) return;
    // The flag is stored before the money is taken, so a run ending in between cannot leave a hire
    // paid for but missing.
    p.setInt(row->storeKey, saturatingAdd(p.getInt(row->storeKey), 1));
    DecreaseCurrency(price);
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_upgrade_CLICK_Sound();
    row->showHire(*this, true, true);
}

// Shows the hires from their stored flags alone; nothing is paid again.
void Manager_Game::RestoreHires() {
    const PrefsStore& p = engine().prefs;
    for (const Purchasable& row : Catalogue())
        if (row.kind == PurchaseKind::Hire) row.showHire(*this, p.getInt(row.storeKey) == 1, false);
}

void Manager_Game::BT_Hire_CASHIER_BUY() { BuyHire("CASHIER"); }
void Manager_Game::BT_WAX_Treatment_BUY() { BuyHire("WAX"); }
void Manager_Game::BT_Hire_Helper_BUY() { BuyHire("HELPER"); }

}  // namespace wr::game
