/*
 * Works out what a hospital still has for sale, checking its upgrade pads and the catalogue's
 * other rows against the store.
 */
#include "game/campaign/everything_bought.h"

#include "game/core/purchase_catalogue.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "platform/core/scene.h"

namespace wr::game {

// Copies type, id and path, so the list does not depend on the pad objects staying alive.
std::vector<LevelPad> PadsOfLevel(const Scene& scene) {
    std::vector<LevelPad> pads;
    scene.forEachObject([&](GameObject& o) {
        if (const auto* spot = o.getComponent<Manager_Hotspot>(); spot && spot->currentHotspotType == EHotspotType::UPGRADE)
            pads.push_back({spot->upgradeType, spot->CURENT_ID, o.path()});
    });
    return pads;
}

// The result points into `pads` and is valid only while that vector is unchanged.
const LevelPad* PadStoringNothing(const std::vector<LevelPad>& pads) {
    for (const LevelPad& p : pads)
        if (!PadRow(p.type).storeKey) return &p;
    return nullptr;
}

std::vector<std::string> LeftToBuy(const std::vector<LevelPad>& pads, const PrefsStore& prefs) {
    std::vector<std::string> left;
    // Pad rows are skipped here because each pad is checked below with its own id.
    for (const Purchasable& row : Catalogue())
        if (row.kind != PurchaseKind::Pad && !IsBought(row, prefs)) left.emplace_back(row.botName);
    for (const LevelPad& p : pads)
        if (!IsBought(PadRow(p.type), prefs, p.id)) left.push_back(p.path);
    return left;
}

}  // namespace wr::game
