#include "game/presentation/presentation_types.h"

#include "game/presentation/Misc_AutoHide.h"
#include "game/presentation/Misc_Settings_Button.h"
#include "game/presentation/Sound_Manager.h"
#include "game/presentation/Sound_Music_Vibrate_Manager.h"
#include "platform/ui/ui_system.h"

namespace wr::game {

void registerPresentationTypes(ComponentRegistry& r, UiSystem& ui) {
    r.add<Misc_AutoHide>("Misc_AutoHide").field("showSeconds", &Misc_AutoHide::showSeconds);

    using S = Sound_Manager;
    r.add<S>("Sound_Manager")
        .field("Playarea_BG", &S::Playarea_BG)
        .field("BT_Sound", &S::BT_Sound)
        .field("BT_upgrade_Sound", &S::BT_upgrade_Sound)
        .field("Item_Collect", &S::Item_Collect)
        .field("Unlock_New_Item", &S::Unlock_New_Item)
        .field("MoneyCollect", &S::MoneyCollect)
        .field("Recover_Sound", &S::Recover_Sound);

    using P = Sound_Music_Vibrate_Manager;
    r.add<P>("Sound_Music_Vibrate_Manager")
        .field("R_sound_Img", &P::R_sound_Img)
        .field("R_Music_Img", &P::R_Music_Img)
        .field("R_Vibrate_Img", &P::R_Vibrate_Img)
        .field("S_ON_Img", &P::S_ON_Img, kFieldTexture)
        .field("S_Off_Img", &P::S_Off_Img, kFieldTexture)
        .field("M_ON_Img", &P::M_ON_Img, kFieldTexture)
        .field("M_Off_Img", &P::M_Off_Img, kFieldTexture)
        .field("V_ON_Img", &P::V_ON_Img, kFieldTexture)
        .field("V_Off_Img", &P::V_Off_Img, kFieldTexture);
    ui.addHandler("Sound_Music_Vibrate_Manager", "Sound_Music_ON_Off",
                  [](Component& c, std::string_view which) { static_cast<P&>(c).Sound_Music_ON_Off(which); });

    r.add<Misc_Settings_Button>("Misc_Settings_Button")
        .field("Settings_Panel", &Misc_Settings_Button::Settings_Panel);
    ui.addHandler("Misc_Settings_Button", "BT_Settings_Open_Close",
                  [](Component& c, std::string_view) { static_cast<Misc_Settings_Button&>(c).BT_Settings_Open_Close(); });
}

}  // namespace wr::game
