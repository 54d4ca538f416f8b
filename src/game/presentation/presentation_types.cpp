#include "game/presentation/presentation_types.h"

#include <charconv>

#include "game/hotspots/Manager_Hotspot.h"
#include "game/presentation/Camera_Follow.h"
#include "game/presentation/LookAtTarget.h"
#include "game/presentation/LookAtTarget_PlayerInfo.h"
#include "game/presentation/Misc_AutoHide.h"
#include "game/presentation/Misc_Follow.h"
#include "game/presentation/Misc_PadProgress.h"
#include "game/presentation/Misc_Settings_Button.h"
#include "game/presentation/Misc_TutorialHint.h"
#include "game/presentation/Rotate_OBJ_X.h"
#include "game/presentation/Rotate_OBJ_Y.h"
#include "game/presentation/Rotate_OBJ_Z.h"
#include "game/presentation/Sound_Manager.h"
#include "game/presentation/Sound_Music_Vibrate_Manager.h"
#include "platform/ui/ui_system.h"

namespace wr::game {

void registerPresentationTypes(ComponentRegistry& r, UiSystem& ui) {
    r.add<Misc_AutoHide>("Misc_AutoHide")
        .field("showSeconds", &Misc_AutoHide::showSeconds)
        .field("destroyWhenHidden", &Misc_AutoHide::destroyWhenHidden);
    r.add<Misc_PadProgress>("Misc_PadProgress")
        .field("hotspot", &Misc_PadProgress::hotspot)
        .field("Confetti", &Misc_PadProgress::Confetti)
        .shown<float>("paid", [](const Misc_PadProgress& p) { return p.paid(); });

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

    using C = Camera_Follow;
    r.add<C>("Camera_Follow")
        .field("target", &C::target)
        .field("smoothSpeed", &C::smoothSpeed)
        .field("offset", &C::offset)
        .field("All_Tutorial_Obj", &C::All_Tutorial_Obj)
        .field("Player_Target", &C::Player_Target);
    // A button may replay a step's swing; the argument is the step, a bad one is ignored.
    ui.addHandler("Camera_Follow", "BT_Camera_Follow_To_Info_Target", [](Component& c, std::string_view arg) {
        int val = 0;
        const auto [end, err] = std::from_chars(arg.data(), arg.data() + arg.size(), val);
        if (err == std::errc{} && end == arg.data() + arg.size()) static_cast<C&>(c).BT_Camera_Follow_To_Info_Target(val);
    });

    r.add<LookAtTarget_PlayerInfo>("LookAtTarget_PlayerInfo").field("_target", &LookAtTarget_PlayerInfo::_target);
    r.add<LookAtTarget>("LookAtTarget")
        .field("_target", &LookAtTarget::_target)
        .field("Only_Y", &LookAtTarget::Only_Y);

    r.add<Rotate_OBJ_X>("Rotate_OBJ_X")
        .field("Left", &Rotate_OBJ_X::Left)
        .field("right", &Rotate_OBJ_X::right)
        .shown<float>("Value", [](const Rotate_OBJ_X& o) { return o.value(); });
    r.add<Rotate_OBJ_Y>("Rotate_OBJ_Y")
        .field("Left", &Rotate_OBJ_Y::Left)
        .field("right", &Rotate_OBJ_Y::right)
        .shown<float>("Value", [](const Rotate_OBJ_Y& o) { return o.value(); });
    r.add<Rotate_OBJ_Z>("Rotate_OBJ_Z")
        .field("Left", &Rotate_OBJ_Z::Left)
        .field("right", &Rotate_OBJ_Z::right)
        .field("Value", &Rotate_OBJ_Z::Value);

    r.add<Misc_TutorialHint>("Misc_TutorialHint")
        .field("hintLabel", &Misc_TutorialHint::hintLabel)
        .field("stepTexts", &Misc_TutorialHint::stepTexts);
    r.add<Misc_Follow>("Misc_Follow").field("target", &Misc_Follow::target).field("offset", &Misc_Follow::offset);
}

}  // namespace wr::game
