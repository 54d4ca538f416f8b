// What a hotspot does when its ring completes or its price is paid, and the restore of
// purchases made in earlier runs.
#include "game/beds/Controller_Treatment.h"
#include "game/beds/Manager_Treatments.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/helper/Controller_AI_Helper.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/hotspots/Manager_Planes.h"
#include "game/player/Controller_Player.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/engine/engine.h"

namespace wr::game {

namespace {
// The restore compares the stored value with exactly this number, so changing it would leave
// earlier purchases unrecognised.
constexpr int kBought = 1;
constexpr int kPurchaseNow = 0;  // CreateHospitalBed: a purchase made now (player moved, pulse)
constexpr int kRestore = 5;      // CreateHospitalBed: a restore at start (neither)
constexpr double kRestoreDelay = 0.1;  // seconds: closed areas have closed themselves by then

/// A new item of `type` from the item factory, or null without one.
Controller_Treatment* newItem(const Manager_Game& game, ETreatmentType type) {
    // Null also comes back when the created object carries no Controller_Treatment; HandOut then
    // passes nothing on.
    Manager_Treatments* factory = game.ManagerTreatments.get();
    GameObject* item = factory ? factory->CreateTreatment(type) : nullptr;
    return item ? item->getComponent<Controller_Treatment>() : nullptr;
}
}  // namespace

// A dispenser gets here on each frame while its ring's timerFinished is up. A restart in
// RestartOrSendOn lowers the flag again; while nobody inside has room, the call repeats and hands
// out nothing.
void Manager_Hotspot::OnTimerFinished() {
    if (isPad()) OpenPurchase();
    else HandOut();
    RestartOrSendOn();
}

void Manager_Hotspot::OpenPurchase() {
    PrefsStore& prefs = engine().prefs;
    switch (upgradeType) {
        case EUpgradeType::BED:
            if (Manager_Game* game = Manager_Game::Instance)
                if (Manager_Upgrades* beds = game->ManagerUpgrades.get())
                    beds->CreateHospitalBed(object(), kPurchaseNow, object().eulerAngles(), CURENT_ID);
            // Check_Last_Unlock_Data reads this key at the next start to create the bed again. Two
            // BED pads with the same CURENT_ID would share one purchase.
            prefs.setInt(keys::UnlockBedKey(CURENT_ID), kBought);
            if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_Item_Collect_Sound();
            break;
        case EUpgradeType::AREA:
            // Opening the planes leaves isPlanesActive as the scene set it; in later runs the
            // stored key is what opens the area again.
            if (Manager_Planes* planes = ManagerPlanes.get()) planes->EnableAllPlanes();
            scene().destroy(object());
            prefs.setInt(keys::UnlockAreaKey(CURENT_ID), kBought);
            if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_Item_Collect_Sound();
            break;
        case EUpgradeType::EXPANSION:
            break;  // sells nothing yet: it keeps the money, stores nothing and stays in place
    }
}

void Manager_Hotspot::HandOut() {
    const Manager_Game* game = Manager_Game::Instance;
    if (!game) return;
    // Room is tested separately for the player and the helper, so one finished ring can serve
    // both. A true result also proves that the reference is set, which the calls through Player
    // and Helper rely on.
    if (PlayerHasRoom()) {
        if (Controller_Treatment* item = newItem(*game, treatmentType)) Player->PickTreatment(*item);
        if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_Item_Collect_Sound();
    }
    if (HelperHasRoom())
        if (Controller_Treatment* item = newItem(*game, treatmentType)) Helper->PickTreatment(*item);
}

void Manager_Hotspot::RestartOrSendOn() {
    const Manager_Game* game = Manager_Game::Instance;
    if (!game) return;
    // Room is asked for again because the item just handed out may have filled the hands: with a
    // limit of 3 and 3 items held, 3 < 3 fails and the ring is not restarted for the player.
    if (PlayerHasRoom()) StartTimer();
    Controller_AI_Helper* h = Helper.get();
    if (!h) return;
    if (HelperHasRoom()) {
        StartTimer();
        return;
    }
    const Manager_Upgrades* beds = game->ManagerUpgrades.get();
    if (!beds) return;
    // A helper without room is sent to the first full bed; when no bed is full,
    // Helper_Next_Movement_Check is left to choose.
    if (beds->ListFullHospitalBeds.empty()) {
        h->Helper_Next_Movement_Check();
    } else if (const Controller_HospitalBed* first = beds->ListFullHospitalBeds.front().get()) {
        h->customerMovePlace = &first->object();
        h->currentHelperStatus = EHelperStatus::WALKING_TO_WAITING_PLACE;
    }
}

Routine Manager_Hotspot::Check_Last_Unlock_Data() {
    co_await WaitSeconds(kRestoreDelay);
    // Dispensers run this routine at start too, but have no purchase to restore.
    if (!isPad()) co_return;
    const PrefsStore& prefs = engine().prefs;
    // Unlike OpenPurchase, the restore plays no sound and does not write the key again.
    if (upgradeType == EUpgradeType::BED && prefs.getInt(keys::UnlockBedKey(CURENT_ID)) == kBought) {
        if (Manager_Game* game = Manager_Game::Instance)
            if (Manager_Upgrades* beds = game->ManagerUpgrades.get())
                beds->CreateHospitalBed(object(), kRestore, object().eulerAngles(), CURENT_ID);
    }
    if (upgradeType == EUpgradeType::AREA && prefs.getInt(keys::UnlockAreaKey(CURENT_ID)) == kBought) {
        if (Manager_Planes* planes = ManagerPlanes.get()) planes->EnableAllPlanes();
        scene().destroy(object());
    }
}

}  // namespace wr::game
