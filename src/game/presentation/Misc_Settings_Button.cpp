/*
 * Flips the settings panel between shown and hidden on each press, after a click sound, and
 * registers that press with the UI by class and method name.
 */
#include "game/presentation/Misc_Settings_Button.h"

#include "game/presentation/Sound_Manager.h"
#include "game/presentation/presentation_types.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace wr::game {

void Misc_Settings_Button::BT_Settings_Open_Close() {
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_CLICK_Sound();
    // The panel's own active flag is the only record of open or closed.
    if (GameObject* panel = Settings_Panel.get()) panel->setActive(!panel->activeSelf());
}

void describe(TypeBuilder<Misc_Settings_Button>& type, UiSystem& ui) {
    type.field("Settings_Panel", &Misc_Settings_Button::Settings_Panel);
    ui.addHandler("Misc_Settings_Button", "BT_Settings_Open_Close",
                  [](Component& c, std::string_view) { static_cast<Misc_Settings_Button&>(c).BT_Settings_Open_Close(); });
}

}  // namespace wr::game
