#pragma once
// Copies of the level's templates that must carry a given component.
#include <string>

#include "platform/engine/engine.h"

namespace wr::game {

/// A placed copy of `tpl` under `parent` and its component C; when the copy cannot be made or
/// lacks C, one line goes to the log, the copy is removed and null is returned.
template <class C>
C* copyWith(Component& owner, const TemplateRef& tpl, GameObject* parent, const char* what) {
    Scene& scene = owner.scene();
    GameObject* copy = scene.instantiate(tpl, parent);
    C* component = copy ? copy->getComponent<C>() : nullptr;
    if (!component) {
        owner.engine().log.write(std::string("no ") + what + " template to copy: '" + tpl.name + "'");
        if (copy) scene.destroy(*copy);
    }
    return component;
}

}  // namespace wr::game
