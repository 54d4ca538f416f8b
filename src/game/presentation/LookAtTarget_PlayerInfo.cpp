/*
 * Swivels the tutorial arrow about the vertical toward `_target` on each frame. It starts on the
 * camera's first marker; later Camera_Follow sets `_target` through `instance` with each swing.
 */
#include "game/presentation/LookAtTarget_PlayerInfo.h"

#include "game/presentation/Camera_Follow.h"
#include "game/presentation/flat_heading.h"
#include "game/presentation/presentation_types.h"

namespace wr::game {

LookAtTarget_PlayerInfo* LookAtTarget_PlayerInfo::instance = nullptr;

void LookAtTarget_PlayerInfo::onCreate() { instance = this; }

void LookAtTarget_PlayerInfo::onDestroy() {
    if (instance == this) instance = nullptr;
}

void LookAtTarget_PlayerInfo::onStart() {
    // Needs Camera_Follow to have set its instance already; without a camera `_target` stays as it
    // was.
    if (Camera_Follow* camera = Camera_Follow::instance)
        _target = camera->All_Tutorial_Obj.empty() ? ObjectRef{} : camera->All_Tutorial_Obj.front();
}

void LookAtTarget_PlayerInfo::onFrame() {
    if (const GameObject* t = _target.get()) TurnToward(object(), t->position(), true);
}

void describe(TypeBuilder<LookAtTarget_PlayerInfo>& type) {
    type.field("_target", &LookAtTarget_PlayerInfo::_target);
}

}  // namespace wr::game
