#pragma once
// Small null-safe helpers for optional scene references: a missing one is skipped.
#include <string>

#include "platform/core/float_text.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace wr::game {

inline void setShown(const ObjectRef& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

inline void setText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

/// Sets the interactable flag of the button on `object`, if both exist.
inline void setInteractable(const ObjectRef& object, bool interactable) {
    if (GameObject* o = object.get())
        if (Button* b = o->getComponent<Button>()) b->interactable = interactable;
}

}  // namespace wr::game
