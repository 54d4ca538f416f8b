/*
 * Carries money from the desk to a stored uncollected sum, and from there to the player's total.
 * gatherDeskPiles only empties the desk and reports what it held; storing or crediting that is
 * left to the caller. Additions saturate instead of overflowing.
 */
#include "game/away/away_takings.h"

#include <vector>

#include "game/core/CASH_Bundle_POS.h"
#include "game/core/Manager_Game.h"
#include "game/core/Misc_Money.h"
#include "game/core/prefs_keys.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"

namespace wr::game {

Takings gatherDeskPiles(Scene& scene) {
    Takings got;
    // Piles are listed first and destroyed afterwards, so the step list isn't being walked while
    // its objects go.
    std::vector<Misc_Money*> piles;
    for (Component* c : scene.stepList(kFrameStep))
        if (Misc_Money* m = c->as<Misc_Money>(); m && m->hasStarted() && m->object().activeInHierarchy() && m->OnDesk())
            piles.push_back(m);
    for (Misc_Money* m : piles) {
        got.money = saturatingAdd(got.money, m->CurrencyValue);
        got.payments = saturatingAdd(got.payments, m->Payments);
        if (CASH_Bundle_POS* desk = CASH_Bundle_POS::Instance) desk->Remove_Cash_Bundle();
        scene.destroy(m->object());
    }
    return got;
}

int uncollected(const PrefsStore& prefs) { return prefs.getInt(keys::AwayUncollected); }

void keepUncollected(PrefsStore& prefs, int money) {
    if (money <= 0) return;
    // Looked up once and dereferenced unchecked, so the key needs an Int entry in kStoredRanges.
    static const int most = static_cast<int>(findRange(keys::kStoredRanges, keys::AwayUncollected, PrefsType::Int)->max);
    const int sum = saturatingAdd(uncollected(prefs), money);
    prefs.setInt(keys::AwayUncollected, sum < most ? sum : most);
}

int creditUncollected(PrefsStore& prefs) {
    const int sum = uncollected(prefs);
    if (sum <= 0) return 0;
    // With no game manager instance, the total is updated directly in the prefs.
    if (Manager_Game* game = Manager_Game::Instance) game->IncreaseCurrency(sum);
    else prefs.setInt(keys::TotalGameMoney, saturatingAdd(prefs.getInt(keys::TotalGameMoney), sum));
    prefs.setInt(keys::AwayUncollected, 0);
    return sum;
}

}  // namespace wr::game
