// What a hotspot does when its ring completes or its price is paid, and the restore of
// purchases made in earlier runs.
#include "game/beds/Controller_Treatment.h"
#include "game/beds/Manager_Treatments.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_Game.h"
#include "game/core/purchase_catalogue.h"
#include "game/helper/Controller_AI_Helper.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/player/Controller_Player.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/engine/engine.h"

namespace wr::game {

namespace {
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

// What the pad sells, how it is stored and opened: its row of the purchase catalogue.
void Manager_Hotspot::OpenPurchase() { BuyPad(*this); }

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
    if (isPad()) RestorePad(*this);
}

}  // namespace wr::game
