#include "game/presentation/Misc_AutoHide.h"

#include "platform/core/game_object.h"

namespace wr::game {

void Misc_AutoHide::onEnable() { StartRoutine(Wait_Hide(), "Wait_Hide"); }

Routine Misc_AutoHide::Wait_Hide() {
    co_await WaitSeconds(showSeconds);
    object().setActive(false);
}

}  // namespace wr::game
