/*
 * Enters the presentation components in a ComponentRegistry, each under a string equal to its
 * class name. The included headers supply the full definitions of classes that
 * presentation_types.h only forward-declares.
 */
#include "game/presentation/presentation_types.h"

#include "game/presentation/Camera_Follow.h"
#include "game/presentation/LookAtTarget.h"
#include "game/presentation/Misc_Accessibility.h"
#include "game/presentation/LookAtTarget_PlayerInfo.h"
#include "game/presentation/Misc_Affordable.h"
#include "game/presentation/Misc_AutoHide.h"
#include "game/presentation/Misc_Bounce.h"
#include "game/presentation/Misc_DragGesture.h"
#include "game/presentation/Misc_Follow.h"
#include "game/presentation/Misc_NextGoal.h"
#include "game/presentation/Misc_OfferFocus.h"
#include "game/presentation/Misc_UpgradeSteps.h"
#include "game/presentation/Misc_PadProgress.h"
#include "game/presentation/Misc_Settings_Button.h"
#include "game/presentation/Misc_Surroundings.h"
#include "game/presentation/Misc_TutorialHint.h"
#include "game/presentation/Sound_Manager.h"
#include "game/presentation/Sound_Music_Vibrate_Manager.h"

namespace wr::game {

void registerPresentationTypes(ComponentRegistry& r, UiSystem& ui) {
    addType<Misc_AutoHide>(r, "Misc_AutoHide");
    addType<Misc_PadProgress>(r, "Misc_PadProgress");
    addType<Sound_Manager>(r, "Sound_Manager");
    // The ui argument goes to the types whose describe overload takes a UiSystem&: this one,
    // Misc_Settings_Button, Camera_Follow and Misc_Accessibility. The rest have a describe that
    // takes the TypeBuilder alone.
    addType<Sound_Music_Vibrate_Manager>(r, "Sound_Music_Vibrate_Manager", ui);
    addType<Misc_Settings_Button>(r, "Misc_Settings_Button", ui);
    addType<Camera_Follow>(r, "Camera_Follow", ui);
    addType<LookAtTarget_PlayerInfo>(r, "LookAtTarget_PlayerInfo");
    addType<LookAtTarget>(r, "LookAtTarget");
    // The three spinners are aliases of the Rotate_OBJ template, defined in the header that
    // presentation_types.h includes. Their different axis arguments make them distinct types, so
    // each has its own entry here and its own describe overload.
    addType<Rotate_OBJ_X>(r, "Rotate_OBJ_X");
    addType<Rotate_OBJ_Y>(r, "Rotate_OBJ_Y");
    addType<Rotate_OBJ_Z>(r, "Rotate_OBJ_Z");
    addType<Misc_TutorialHint>(r, "Misc_TutorialHint");
    addType<Misc_Follow>(r, "Misc_Follow");
    addType<Misc_NextGoal>(r, "Misc_NextGoal");
    addType<Misc_Affordable>(r, "Misc_Affordable");
    addType<Misc_Bounce>(r, "Misc_Bounce");
    addType<Misc_DragGesture>(r, "Misc_DragGesture");
    addType<Misc_Surroundings>(r, "Misc_Surroundings");
    addType<Misc_Accessibility>(r, "Misc_Accessibility", ui);
    addType<Misc_OfferFocus>(r, "Misc_OfferFocus");
    addType<Misc_UpgradeSteps>(r, "Misc_UpgradeSteps");
}

}  // namespace wr::game
