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
};

}  // namespace wr
