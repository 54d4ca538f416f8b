#pragma once
// A floor spot with two roles: a dispenser that hands out treatment items while someone with
// room stands in it, or a purchase pad that takes its price from the currency while the player
// stands still on it and then opens a bed or an area, for good.
#include <string>

#include "game/beds/ETreatmentType.h"
#include "game/beds/EUpgradeType.h"
#include "game/hotspots/EHotspotType.h"
#include "game/hotspots/Timer.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace wr::game {

class Controller_AI_Helper;
class Controller_Player;
class Manager_Game;
class Manager_Planes;

class Manager_Hotspot : public Component {
public:
    Manager_Hotspot() : Component(kFrameStep | kTriggerEvents) {}

    Ref<Controller_Player> Player;     ///< the player while inside the volume
    Ref<Controller_AI_Helper> Helper;  ///< the helper while inside the volume
    EHotspotType currentHotspotType = EHotspotType::TREATMENT;
    ETreatmentType treatmentType = ETreatmentType::PILL;  ///< dispenser: the kind it hands out
    EUpgradeType upgradeType = EUpgradeType::BED;         ///< pad: what it opens
    int hotspotPrice = 0;                                 ///< pad: the price still to pay
    Ref<game::Timer> Timer;                               ///< dispenser: its progress ring
    ObjectRef UIMoney;
    ObjectRef UILocked;
    ObjectRef UIBorders;
    ObjectRef UIHover;
    Ref<Label> UITextHotspotPrice;    ///< pad: its price label
    Ref<Manager_Planes> ManagerPlanes;  ///< AREA pad: the plane group it opens
    int CURENT_ID = 0;                  ///< pad: its number in its unlock key and as the bed number

    /// A pad opens what it sells; a dispenser hands out to whoever inside has room; then both
    /// restart the timer for those with room, or send a full-handed helper on.
    void OnTimerFinished();

    float waitTime() const { return Wait_Time; }
    double lastCheckTimer() const { return Last_Check_Timer; }
    double vibrateTime() const { return VibrateTime; }
    /// Pad: the whole price the scene gives, before any of it was paid.
    int scenePrice() const { return scenePrice_; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    bool isPad() const { return currentHotspotType == EHotspotType::UPGRADE; }
    void PlayerEntersDispenser();
    bool PlayerHasRoom() const;
    bool HelperHasRoom() const;
    void TakePriceStep(Manager_Game& game, const Controller_Player& player);
    /// The key that keeps what is left of this pad's price across runs.
    std::string priceLeftKey() const;
    void OpenPurchase();
    void HandOut();
    void RestartOrSendOn();
    void StartTimer();
    void Vibrate_Call();
    Routine Check_Last_Unlock_Data();

    float Wait_Time = 1.0f;        // seconds on the pad before the countdown may tick
    double Last_Check_Timer = 0.0;  // game time the player last stepped on
    double VibrateTime = 0.0;       // game time of the countdown's last pulse
    bool priceSettled_ = false;     // the pad has run its opening once; later frames run only the tail
    int scenePrice_ = 0;            // the price before a stored part payment was taken off
};

}  // namespace wr::game
