#pragma once
#include "platform/core/ref.h"

namespace wr::game {

/// One money pile on the cash desk: flies to the player once it may, and turns into currency
/// when touched, one pile at a time across the scene.
class Misc_Money : public Component {
public:
    int CurrencyValue = 25;
    ObjectRef _target;         ///< the player character, found at the first frame
    bool _IS_Collect = false;  ///< may fly to the player: 0.5 s after the pile was made
    ObjectRef Child_Obj;       ///< the visible pile, hidden once touched
    /// Payments this pile holds: 1, more once a full desk has added later payments to it.
    int Payments = 1;

    Misc_Money() : Component(kFrameStep | kTriggerEvents) {}

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;

    /// Still lying where it was put: not touched, not flying, not on its way out.
    bool OnDesk() const;

private:
    void Vibrate_Call();
    /// The collection itself: desk slot back, pulse, burst, currency, then the pile goes.
    void Collect();
    Routine Wait_AutoCollect_Delay();
    Routine Wait_Colect_Bundle();

    bool flown_ = false;  // has moved toward the player
};

}  // namespace wr::game
