/*
 * Gathers the figures of the progress line. Each watch() adds one sample of full beds to the
 * minute's sum and counts newly treated patients, while line() reads money, beds and purchases
 * afresh and takes only the treated count and the mean from those samples.
 */
#include "app/bot/progress.h"
#include "app/bot/scene_view.h"

#include <algorithm>
#include <cstdio>

#include "game/beds/Controller_HospitalBed.h"
#include "game/core/Manager_Game.h"
#include "game/core/purchase_catalogue.h"
#include "game/patients/Controller_Customer.h"
#include "platform/level/state_hash.h"

namespace wr::app::bot {

namespace {
// Pad numbers are probed from 1 up to this one, so a pad numbered higher would not be counted.
constexpr int kHighestPadNumber = 32;
}

int purchasesStored(const PrefsStore& prefs) {
    int n = 0;
    for (const game::Purchasable& row : game::Catalogue()) {
        if (!row.storeKey) continue;
        if (row.kind == game::PurchaseKind::Pad) {
            for (int id = 1; id <= kHighestPadNumber; ++id) n += prefs.getInt(game::StoreKey(row, id)) != 0;
        } else if (row.kind == game::PurchaseKind::Hire) {
            n += prefs.getInt(row.storeKey) != 0;
        } else {
            // A stored 3 adds three purchases; a negative value adds none.
            n += std::max(0, prefs.getInt(row.storeKey));  // every step bought counts
        }
    }
    return n;
}

void Progress::watch(const Engine& engine) {
    int full = 0;
    // Forgetting patients who have left keeps the list short and does not lower treated_.
    counted_.erase(std::remove_if(counted_.begin(), counted_.end(), [](const ObjectRef& r) { return !r.get(); }),
                   counted_.end());
    for (Component* c : engine.scene.components()) {
        if (const auto* bed = exactly<game::Controller_HospitalBed>(c); bed && bed->isBedFull) ++full;
        auto* patient = exactly<game::Controller_Customer>(c);
        if (!patient || !patient->IS_OneTime || patient->object().isPendingDestroy()) continue;
        GameObject* o = &patient->object();
        // A treated patient stays in the scene over many looks, and without this test each look
        // would count them again.
        if (std::any_of(counted_.begin(), counted_.end(), [o](const ObjectRef& r) { return r.get() == o; })) continue;
        counted_.emplace_back(o);
        ++treated_;
    }
    fullSum_ += full;
    ++looks_;
}

std::string Progress::line(const Engine& engine, const ComponentRegistry& registry, int minute) const {
    int money = 0, beds = 0;
    for (Component* c : engine.scene.components()) {
        if (c->object().isPendingDestroy() || !c->object().activeInHierarchy()) continue;
        if (auto* game = exactly<game::Manager_Game>(c)) money = game->Currency;
        else if (exactly<game::Controller_HospitalBed>(c)) ++beds;
    }
    char text[256];
    std::snprintf(text, sizeof text, "autoplay %d min: money=%d treated=%d beds=%d full=%.1f purchases=%d hash=%s", minute,
                  money, treated_, beds, meanFull(), purchasesStored(engine.prefs),
                  hashText(stateHash(engine, registry)).c_str());
    return text;
}

}  // namespace wr::app::bot
