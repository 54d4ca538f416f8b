#pragma once
// The presentation pieces. Each describes its fields (and button handlers) at the end of its
// own .cpp; registerPresentationTypes lists them in order.
#include "game/presentation/Rotate_OBJ.h"
#include "platform/level/component_registry.h"

namespace wr::game {

class Misc_AutoHide;
class Misc_PadProgress;
class Sound_Manager;
class Sound_Music_Vibrate_Manager;
class Misc_Settings_Button;
class Camera_Follow;
class LookAtTarget_PlayerInfo;
class LookAtTarget;
class Misc_TutorialHint;
class Misc_Follow;
class Misc_NextGoal;
class Misc_Affordable;
class Misc_Bounce;
class Misc_DragGesture;
class Misc_Surroundings;
class Misc_Accessibility;
class Misc_OfferFocus;
class Misc_UpgradeSteps;

void describe(TypeBuilder<Misc_AutoHide>& type);
void describe(TypeBuilder<Misc_Surroundings>& type);
void describe(TypeBuilder<Misc_PadProgress>& type);
void describe(TypeBuilder<Sound_Manager>& type);
void describe(TypeBuilder<Sound_Music_Vibrate_Manager>& type, UiSystem& ui);
void describe(TypeBuilder<Misc_Settings_Button>& type, UiSystem& ui);
void describe(TypeBuilder<Camera_Follow>& type, UiSystem& ui);
void describe(TypeBuilder<LookAtTarget_PlayerInfo>& type);
void describe(TypeBuilder<LookAtTarget>& type);
void describe(TypeBuilder<Rotate_OBJ_X>& type);
void describe(TypeBuilder<Rotate_OBJ_Y>& type);
void describe(TypeBuilder<Rotate_OBJ_Z>& type);
void describe(TypeBuilder<Misc_TutorialHint>& type);
void describe(TypeBuilder<Misc_Follow>& type);
void describe(TypeBuilder<Misc_NextGoal>& type);
void describe(TypeBuilder<Misc_Affordable>& type);
void describe(TypeBuilder<Misc_Bounce>& type);
void describe(TypeBuilder<Misc_DragGesture>& type);
void describe(TypeBuilder<Misc_Accessibility>& type, UiSystem& ui);
void describe(TypeBuilder<Misc_OfferFocus>& type);
void describe(TypeBuilder<Misc_UpgradeSteps>& type);

/// Registers the presentation pieces: flashes, sound and its settings panel, camera and pointers.
void registerPresentationTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
