#pragma once
#include "platform/core/ref.h"
#include "platform/ui/widget.h"

namespace wr::game {

/// The drag hint's gesture: a finger mark that loops round a figure of eight about where it
/// stands, the way a thumb drags the joystick. Drawing only.
class Misc_DragGesture : public Component {
public:
    Ref<Widget> finger;          ///< the widget that moves
    float radius = 110.0f;       ///< half the loop's width, layout pixels
    float loopSeconds = 1.8f;    ///< one whole figure of eight

    Misc_DragGesture() : Component(kLateStep) {}

    void onStart() override;
    void onLate() override;

private:
    Vec3 base_{};
    double shownSince_ = -1.0;
};

}  // namespace wr::game
