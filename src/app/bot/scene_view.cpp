/*
 * Turns the live scene into a plain SceneView that the planner can read without searching the
 * scene for beds, pads and patients itself. see() first reads the stored flags and the player,
 * then makes one pass over all components, sorting those it knows into beds, pads, dispensers,
 * desk patients and money piles. The small lookups before it are shared with the code that plans
 * purchases and goals. A view holds counts and positions from the moment it was made, so it goes
 * stale as the game runs on.
 */
#include "app/bot/scene_view.h"

#include <cstdlib>

#include "game/beds/Controller_HospitalBed.h"
#include "game/beds/Controller_Treatment.h"
#include "game/beds/SO_Treatment.h"
#include "game/core/Manager_Game.h"
#include "game/core/Misc_Money.h"
#include "game/core/prefs_keys.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/patients/Controller_Customer.h"
#include "game/player/Controller_Player.h"
#include "platform/physics/collider.h"
#include "platform/physics/character_mover_component.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace wr::app::bot {

using game::ECustomerStatus;
using game::ETreatmentType;

// Gives null for an object that is absent, inactive or about to be destroyed, so callers need a
// single check.
GameObject* shown(const Engine& engine, const std::string& path) {
    GameObject* o = engine.scene.find(path);
    return o && o->activeInHierarchy() && !o->isPendingDestroy() ? o : nullptr;
}

// The trigger's centre is given in the object's own space and may lie well away from its origin,
// so it is transformed to world space. Without a trigger the object's position is used; height is
// dropped either way, as the result is a spot on the floor.
Vec3 triggerCentre(const GameObject& o) {
    Vec3 p = o.position();
    if (const auto* c = o.getComponent<Collider>(); c && c->isTrigger) p = o.transformPoint(c->center);
    return {p.x, 0.0f, p.z};
}

// The whole text must be a number: "250" gives 250, while "250 $", "MAX", an empty text or a
// missing label give -1.
int labelNumber(const Engine& engine, const std::string& path) {
    const GameObject* o = engine.scene.find(path);
    const Label* l = o ? o->getComponent<Label>() : nullptr;
    if (!l || l->text.empty()) return -1;
    char* end = nullptr;
    const long v = std::strtol(l->text.c_str(), &end, 10);
    return end && *end == '\0' ? static_cast<int>(v) : -1;
}

namespace {

bool live(const Component& c) { return c.isEnabled() && c.object().activeInHierarchy() && !c.object().isPendingDestroy(); }

// Without a player object that has its controller, the view keeps its defaults and playerFound is
// not set.
void seePlayer(const Scene& scene, SceneView& v) {
    const GameObject* o = scene.findWithTag("Player");
    const auto* p = o ? o->getComponent<game::Controller_Player>() : nullptr;
    if (!p) return;
    v.playerFound = true;
    v.player = o->position();
    const auto* mover = o->getComponent<CharacterMover>();
    // A disabled mover is read as the game holding the player in place; a player with no mover at
    // all does not count as held.
    v.playerHeld = mover && !mover->isEnabled();
    for (const auto& ref : p->listTreatments) {
        const game::Controller_Treatment* item = ref.get();
        if (!item) continue;
        // Anything that does not suit syrup is counted as a pill.
        if (item->Suits(ETreatmentType::SYRUP)) ++v.carriedSyrups;
        else ++v.carriedPills;
    }
}

}  // namespace

SceneView see(const Engine& engine) {
    SceneView v;
    const Scene& scene = engine.scene;
    const PrefsStore& prefs = engine.prefs;
    v.now = engine.time.frameTime;
    v.tutorialStep = prefs.getInt(game::keys::GameInfoTutorial);
    v.cashierHired = prefs.getInt(game::keys::BuyCashierHelp) != 0;
    v.waxBought = prefs.getInt(game::keys::BuyWaxTreatment) != 0;
    v.helperHired = prefs.getInt(game::keys::BuyHelperAssi) != 0;
    seePlayer(scene, v);
    for (Component* c : scene.components()) {
        // Parts that are disabled, hidden or being destroyed are passed over, so a locked bed on
        // an inactive object does not appear in the view.
        if (!live(*c)) continue;
        if (auto* game = exactly<game::Manager_Game>(c)) {
            v.money = game->Currency;
            v.handLimit = game->P_Hand_ITEM_LIMIT;
        } else if (auto* bed = exactly<game::Controller_HospitalBed>(c)) {
            BedSeen b{&bed->object(), bed->object().position()};
            // The need is read from the sign over the bed, as a person would see it. The sprite
            // tells which item: the bed's syrup picture means syrup, any other means a pill.
            if (const Image* sign = bed->ImageTreatment.get(); sign && sign->object().activeInHierarchy()) {
                b.needs = true;
                b.item = sign->sprite == bed->ImageTreatmentSyrup ? ETreatmentType::SYRUP : ETreatmentType::PILL;
            }
            v.beds.push_back(b);
        } else if (auto* spot = exactly<game::Manager_Hotspot>(c)) {
            // Upgrade hotspots become pads, and those without a price above 0 are left out, so
            // offer() will not find them. Hotspots of any other type are taken as dispensers.
            if (spot->currentHotspotType == game::EHotspotType::UPGRADE) {
                if (spot->hotspotPrice > 0)
                    v.pads.push_back({&spot->object(), spot->object().name(), triggerCentre(spot->object()), spot->hotspotPrice});
            } else {
                v.dispensers.push_back({&spot->object(), triggerCentre(spot->object()), spot->treatmentType});
            }
        } else if (auto* patient = exactly<game::Controller_Customer>(c)) {
            const ECustomerStatus s = patient->currentCustomerStatus;
            if (s == ECustomerStatus::WAIT_CASHIER || s == ECustomerStatus::CASH_PAY) ++v.patientsAtDesk;
        } else if (auto* pile = exactly<game::Misc_Money>(c)) {
            // A pile whose bills object is hidden holds nothing to collect; one with no such
            // object still counts.
            if (const GameObject* bills = pile->Child_Obj.get(); !bills || bills->activeInHierarchy()) ++v.moneyPiles;
        }
    }
    return v;
}

}  // namespace wr::app::bot
