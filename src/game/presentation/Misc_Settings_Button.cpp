#include "game/presentation/Misc_Settings_Button.h"

#include "game/presentation/Sound_Manager.h"
#include "platform/core/game_object.h"

namespace wr::game {

void Misc_Settings_Button::BT_Settings_Open_Close() {
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_CLICK_Sound();
    if (GameObject* panel = Settings_Panel.get()) panel->setActive(!panel->activeSelf());
}

}  // namespace wr::game
