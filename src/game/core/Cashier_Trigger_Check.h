#pragma once
#include "platform/core/component.h"

namespace wr::game {

/// The cash desk's zone: the desk takes payments while the player stands in it (or for good
/// once a cashier is hired); stepping in also finishes the tutorial's last step.
class Cashier_Trigger_Check : public Component {
public:
    Cashier_Trigger_Check() : Component(kTriggerEvents) {}

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace wr::game
