/*
 * Looks up the object tagged MainCamera once at start and turns its own object toward it on each
 * frame; without a target the heading stays as it is.
 */
#include "game/presentation/LookAtTarget.h"

#include "game/presentation/flat_heading.h"
#include "game/presentation/presentation_types.h"
#include "platform/core/scene.h"

namespace wr::game {

void LookAtTarget::onStart() { _target = scene().findWithTag("MainCamera"); }

void LookAtTarget::onFrame() {
    if (const GameObject* t = _target.get()) TurnToward(object(), t->position(), Only_Y);
}

void describe(TypeBuilder<LookAtTarget>& type) {
    type.field("_target", &LookAtTarget::_target).field("Only_Y", &LookAtTarget::Only_Y);
}

}  // namespace wr::game
