#pragma once
#include "platform/core/component.h"

namespace wr::game {

/// A zone on the floor that opens the purchase dialogs its flags name while the player stands in it.
class Upgrade_Trigger_Check : public Component {
public:
    bool IS_Upgrade = false;
    bool IS_CASHIER = false;
    bool IS_WAX_Buy_Dialog = false;
    bool IS_Shampoo_Buy_Dialog = false;

    Upgrade_Trigger_Check() : Component(kTriggerEvents) {}

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

private:
    bool isPlayer(const Collider& other) const;
    void OpenDialogs();
    void CloseDialogs();
    void Vibrate_Call();

    bool playerInside_ = false;  // a hidden zone hears no exit, so it closes its dialogs itself
};

}  // namespace wr::game
