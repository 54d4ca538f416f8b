#pragma once
#include "platform/core/ref.h"
#include "platform/ui/widget.h"

namespace wr::game {

/// Bounces its object's widget up and down on screen (a pointer over what it points at): it
/// lands hard and floats up, never lower than where it stands, so it never sinks onto its
/// target; with reduced motion it stands still. Drawing only.
class Misc_Bounce : public Component {
public:
    float pixels = 28.0f;       ///< height of a bounce, layout pixels
    float perSecond = 1.3f;     ///< bounces per second

    Misc_Bounce() : Component(kLateStep) {}

    void onStart() override;
    void onLate() override;

private:
    float baseY_ = 0.0f;
};

}  // namespace wr::game
