/*
 * Lists, by type id, the components whose steps a fast run may skip: camera, pointers, bounces,
 * hints, pad fill and spinners. The vector is built afresh on each call and returned by value, so
 * a caller may change its own copy.
 */
#include "game/away/presentation_steps.h"

#include "game/presentation/Camera_Follow.h"
#include "game/presentation/LookAtTarget.h"
#include "game/presentation/LookAtTarget_PlayerInfo.h"
#include "game/presentation/Misc_Affordable.h"
#include "game/presentation/Misc_Bounce.h"
#include "game/presentation/Misc_DragGesture.h"
#include "game/presentation/Misc_Follow.h"
#include "game/presentation/Misc_NextGoal.h"
#include "game/presentation/Misc_OfferFocus.h"
#include "game/presentation/Misc_PadProgress.h"
#include "game/presentation/Misc_TutorialHint.h"
#include "game/presentation/Misc_UpgradeSteps.h"
#include "game/presentation/Rotate_OBJ.h"

namespace wr::game {

std::vector<ComponentTypeId> presentationOnlyTypes() {
    // A type belongs here only while no game state depends on its step. The three rotation axes
    // are separate types, so each needs an entry of its own.
    return {componentTypeId<Camera_Follow>(),    componentTypeId<LookAtTarget>(),
            componentTypeId<LookAtTarget_PlayerInfo>(), componentTypeId<Misc_Affordable>(),
            componentTypeId<Misc_Bounce>(),      componentTypeId<Misc_DragGesture>(),
            componentTypeId<Misc_Follow>(),      componentTypeId<Misc_NextGoal>(),
            componentTypeId<Misc_OfferFocus>(),  componentTypeId<Misc_PadProgress>(),
            componentTypeId<Misc_TutorialHint>(), componentTypeId<Misc_UpgradeSteps>(),
            componentTypeId<Rotate_OBJ_X>(),     componentTypeId<Rotate_OBJ_Y>(),
            componentTypeId<Rotate_OBJ_Z>()};
}

}  // namespace wr::game
