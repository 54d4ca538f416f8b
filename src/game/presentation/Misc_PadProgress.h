#pragma once
#include "platform/core/ref.h"

namespace wr::game {

class Manager_Hotspot;

/// Shows how much of a purchase pad's price is paid: its object grows from nothing to the
/// pad's full size as the price counts down, and a burst of confetti goes off when the last of
/// it is paid. Drawing only; the pad's own rules are untouched.
class Misc_PadProgress : public Component {
public:
    Ref<Manager_Hotspot> hotspot;  ///< the pad whose price it follows
    ObjectRef Confetti;            ///< inactive; a burst with a particle effect, set loose when paid

    Misc_PadProgress() : Component(kFrameStep) {}

    void onStart() override;
    void onFrame() override;

    /// Share of the price paid, 0..1.
    float paid() const { return paid_; }

private:
    void Celebrate();

    int startPrice_ = 0;
    float paid_ = 0.0f;
};

}  // namespace wr::game
