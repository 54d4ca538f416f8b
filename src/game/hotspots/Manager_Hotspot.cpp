// The hotspot's engine steps: who is inside, the dispenser's start rules and the pad's countdown.
#include "game/hotspots/Manager_Hotspot.h"

#include <string>

#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/core/purchase_catalogue.h"
#include "game/core/required_refs.h"
#include "game/core/ui_helpers.h"
#include "game/core/vibration.h"
#include "game/helper/Controller_AI_Helper.h"
#include "game/hotspots/Manager_Planes.h"
#include "game/hotspots/Timer.h"
#include "game/hotspots/hotspot_types.h"
#include "game/player/Controller_Player.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

namespace wr::game {

namespace {
constexpr double kPulseSpacing = 0.15;  // seconds between the countdown's haptic pulses
constexpr int kBigStep = 10;
}  // namespace

bool Manager_Hotspot::PlayerHasRoom() const {
    const Manager_Game* game = Manager_Game::Instance;
    const Controller_Player* p = Player.get();
    return game && p && static_cast<int>(p->listTreatments.size()) < game->P_Hand_ITEM_LIMIT;
}

bool Manager_Hotspot::HelperHasRoom() const {
    const Manager_Game* game = Manager_Game::Instance;
    const Controller_AI_Helper* h = Helper.get();
    return game && h && static_cast<int>(h->listTreatments.size()) < game->AI_Helper_Hand_ITEM_LIMIT;
}

std::string Manager_Hotspot::priceLeftKey() const { return PartPaidKey(PadRow(upgradeType), CURENT_ID); }

void Manager_Hotspot::onCreate() {
    scenePrice_ = hotspotPrice;
    if (!isPad()) return;
    // Money paid into a pad is the player's: what is left of the price comes back, never more
    // than the scene asks (a file from another level, or edited by hand).
    const int left = engine().prefs.getInt(priceLeftKey());
    if (left <= 0 || left >= hotspotPrice) return;
    hotspotPrice = left;
    setText(UITextHotspotPrice, std::to_string(hotspotPrice));
}

void Manager_Hotspot::onStart() {
    if (!isPad()) RequireReference(*this, Timer, "Timer");  // a pad needs no ring
    StartRoutine(Check_Last_Unlock_Data(), "Check_Last_Unlock_Data");
}

void Manager_Hotspot::onFrame() {
    if (!isPad()) {
        if (Timer && Timer->timerFinished) OnTimerFinished();
        return;
    }
    // A pad opens once (its sound too); one that stays in place at 0, an EXPANSION pad, runs the
    // common tail at every frame step, as a dispenser whose timer stays finished does.
    if (hotspotPrice != 0) return;
    if (priceSettled_) {
        RestartOrSendOn();
        return;
    }
    priceSettled_ = true;
    OnTimerFinished();
}

void Manager_Hotspot::StartTimer() {
    if (game::Timer* t = Timer.get()) t->StartPickingCounter();
}

void Manager_Hotspot::onTriggerEnter(Collider& other) {
    const Manager_Game* game = Manager_Game::Instance;
    if (!game) return;
    GameObject& body = other.object();
    if (body.layer() == game->Layers.Player) {
        Player = body.getComponent<Controller_Player>();
        if (isPad()) Last_Check_Timer = engine().time.now();
        else if (PlayerHasRoom()) PlayerEntersDispenser();
    }
    if (body.layer() == game->Layers.AI_Helper) {
        Helper = body.getComponent<Controller_AI_Helper>();
        if (!isPad() && HelperHasRoom()) StartTimer();
    }
}

void Manager_Hotspot::PlayerEntersDispenser() {
    const int step = engine().prefs.getInt(keys::GameInfoTutorial);
    if (treatmentType == ETreatmentType::PILL && step == 1) {
        StartTimer();
    } else if (step < keys::kTutorialFinished) {
        // Lowered so a ring left finished does not hand out an item the tutorial has not asked for.
        if (game::Timer* t = Timer.get()) t->timerFinished = false;
        engine().log.write("Extra Trigget...");
    } else {
        StartTimer();
    }
}

void Manager_Hotspot::onTriggerStay(Collider& other) {
    Manager_Game* game = Manager_Game::Instance;
    if (!game || !isPad() || other.object().layer() != game->Layers.Player) return;
    if (const Controller_Player* p = other.object().getComponent<Controller_Player>()) TakePriceStep(*game, *p);
}

void Manager_Hotspot::TakePriceStep(Manager_Game& game, const Controller_Player& player) {
    const double now = engine().time.now();
    if (now < Last_Check_Timer + Wait_Time) return;
    if (hotspotPrice < 1 || game.Currency < 1) return;
    if (!approxEqual(player.MovementVector, Vec3::zero())) return;
    // Big steps only while both the price and the money can take them whole.
    const int amount = hotspotPrice <= kBigStep || game.Currency < kBigStep ? 1 : kBigStep;
    hotspotPrice -= amount;
    game.DecreaseCurrency(amount);
    // In the same frame as the currency, so the same snapshot holds both.
    engine().prefs.setInt(priceLeftKey(), hotspotPrice);
    setText(UITextHotspotPrice, std::to_string(hotspotPrice));
    if (now >= VibrateTime + kPulseSpacing) {
        VibrateTime = now;
        Vibrate_Call();
    }
}

void Manager_Hotspot::onTriggerExit(Collider& other) {
    const Manager_Game* game = Manager_Game::Instance;
    if (!game) return;
    const int layer = other.object().layer();
    if (layer == game->Layers.Player) Player = {};
    if (layer == game->Layers.AI_Helper) Helper = {};
    if (!Player && !Helper)
        if (game::Timer* t = Timer.get()) t->StopPickingCounter();
}

void Manager_Hotspot::Vibrate_Call() { VibrateIfAllowed(engine(), PulseKind::Plain); }

void describe(TypeBuilder<Manager_Hotspot>& type) {
    using H = Manager_Hotspot;
    type.field("Player", &H::Player)
        .field("Helper", &H::Helper)
        .field("currentHotspotType", &H::currentHotspotType)
        .field("treatmentType", &H::treatmentType)
        .field("upgradeType", &H::upgradeType)
        .field("hotspotPrice", &H::hotspotPrice, kFieldNotNegative)
        .field("Timer", &H::Timer)
        .field("UIMoney", &H::UIMoney)
        .field("UILocked", &H::UILocked)
        .field("UIBorders", &H::UIBorders)
        .field("UIHover", &H::UIHover)
        .field("UITextHotspotPrice", &H::UITextHotspotPrice)
        .field("ManagerPlanes", &H::ManagerPlanes)
        .field("CURENT_ID", &H::CURENT_ID, kFieldKeyNumber)
        .shown<float>("Wait_Time", [](const H& h) { return h.waitTime(); })
        .shown<float>("Last_Check_Timer", [](const H& h) { return static_cast<float>(h.lastCheckTimer()); })
        .shown<float>("VibrateTime", [](const H& h) { return static_cast<float>(h.vibrateTime()); });
}

}  // namespace wr::game
