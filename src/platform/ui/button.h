#pragma once
#include <string>

#include "platform/ui/widget.h"

namespace wr {

/// A tappable widget; its handler is bound by name ("Component.Method" or
/// "Component.Method:ARG") and found in the UI system's registry.
class Button : public Widget {
public:
    bool interactable = true;
    std::string onClick;
    bool pressedLook = false;  ///< set by the presenter while a finger rests on it

    /// Shakes it on screen (a press that could not be done); drawing only.
    void Shake() { ++shakes_; }
    /// How many times it was asked to shake: the drawing starts a shake when this moves.
    unsigned shakeCount() const { return shakes_; }

private:
    unsigned shakes_ = 0;
};

}  // namespace wr
