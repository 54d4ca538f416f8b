/*
 * Starts a countdown each time its object is enabled; after showSeconds the object is either
 * destroyed or made inactive, and in the second case enabling it again starts a new countdown.
 */
#include "game/presentation/Misc_AutoHide.h"

#include "game/presentation/presentation_types.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace wr::game {

void Misc_AutoHide::onEnable() { StartRoutine(Wait_Hide(), "Wait_Hide"); }

Routine Misc_AutoHide::Wait_Hide() {
    co_await WaitSeconds(showSeconds);
    if (destroyWhenHidden)
        scene().destroy(object());
    else
        object().setActive(false);
}

void describe(TypeBuilder<Misc_AutoHide>& type) {
    type.field("showSeconds", &Misc_AutoHide::showSeconds)
        .field("destroyWhenHidden", &Misc_AutoHide::destroyWhenHidden);
}

}  // namespace wr::game
