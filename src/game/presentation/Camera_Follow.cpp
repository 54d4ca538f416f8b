/*
 * Moves the camera a share of the way toward `target` on each physics step; the rest of the code
 * steers it by swapping that target and the speed. The tutorial step kept in the preferences
 * decides between normal play and marker swings, so a caller stores the new step before asking for
 * a swing. A swing shows one marker, turns the arrow to it, and from step 1 on starts a routine
 * that returns the view to the player.
 */
#include "game/presentation/Camera_Follow.h"

#include <algorithm>
#include <charconv>

#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/core/ui_helpers.h"
#include "game/player/Controller_Player.h"
#include "game/presentation/LookAtTarget_PlayerInfo.h"
#include "game/presentation/presentation_types.h"
#include "platform/engine/engine.h"
#include "platform/physics/character_mover_component.h"
#include "platform/ui/ui_system.h"

namespace wr::game {

namespace {
constexpr float kFollowSpeed = 0.5f;     // normal play
constexpr float kTutorialSpeed = 0.07f;  // the tutorial's follow
constexpr float kSwingSpeed = 0.03f;     // a swing to a marker

/// Switches the player's character mover (its collision) on or off.
void SetPlayerMover(bool on) {
    Manager_Game* game = Manager_Game::Instance;
    if (!game) return;
    if (Controller_Player* player = game->Player.get())
        if (auto* mover = player->getComponent<CharacterMover>()) mover->setEnabled(on);
}
}  // namespace

Camera_Follow* Camera_Follow::instance = nullptr;

void Camera_Follow::onCreate() { instance = this; }

void Camera_Follow::onDestroy() {
    // An older camera destroyed after a newer one was created must not clear the newer one's
    // pointer.
    if (instance == this) instance = nullptr;
}

int Camera_Follow::TutorialStep() const { return engine().prefs.getInt(keys::GameInfoTutorial); }

GameObject* Camera_Follow::Marker(int k) const {
    if (k < 0 || k >= static_cast<int>(All_Tutorial_Obj.size())) return nullptr;
    return All_Tutorial_Obj[static_cast<std::size_t>(k)].get();
}

void Camera_Follow::HideMarkers() {
    for (const ObjectRef& m : All_Tutorial_Obj) setShown(m, false);
}

void Camera_Follow::onStart() {
    // Steps 0 to 3 have markers; a stored step above 3 opens straight on the player.
    if (TutorialStep() > 3) {
        smoothSpeed = kFollowSpeed;
        target = Player_Target;
        if (GameObject* p = Player_Target.get()) object().setPosition(p->position() + kPlayerStartOffset);
        SetPlayerMover(true);
    } else {
        smoothSpeed = kTutorialSpeed;
        target = Marker(0);
        if (GameObject* m = Marker(0)) object().setPosition(m->position() + kMarkerStartOffset);
        // The player stays put until the first swing brings the camera back.
        SetPlayerMover(false);
    }
}

void Camera_Follow::onPhysics() {
    const GameObject* t = target.get();
    if (!t) return;
    const Vec3 p = object().position();
    // With smoothSpeed 0.5 a gap of 8 units shrinks to 4, 2, then 1. The clamp keeps a larger
    // value from overshooting. The share applies per physics step, so the speed depends on the
    // step rate.
    object().setPosition(p + (t->position() + offset - p) * std::clamp(smoothSpeed, 0.0f, 1.0f));
}

void Camera_Follow::BT_Camera_Follow_To_Info_Target(int val) {
    // The stored step, not `val`, decides whether the tutorial still runs; `val` only picks the
    // marker.
    const int step = TutorialStep();
    if (step < keys::kTutorialFinished) {
        smoothSpeed = kSwingSpeed;
        if (LookAtTarget_PlayerInfo* arrow = LookAtTarget_PlayerInfo::instance) arrow->_target = Marker(val);
        HideMarkers();
        if (GameObject* m = Marker(val)) m->setActive(true);
        // A `val` without a marker leaves the target empty, and onPhysics then holds the camera
        // still.
        target = Marker(val);
        // At step 0 no return is started, so the camera stays on the marker.
        if (step >= 1) StartRoutine(Wait_For_BackToPlayer(), "Wait_For_BackToPlayer");
        return;
    }
    smoothSpeed = kFollowSpeed;
    HideMarkers();
    if (Manager_Game* game = Manager_Game::Instance) {
        game->P_Hand_ITEM_LIMIT = engine().prefs.getInt(keys::PlayerHandItemLimit);
        setShown(game->BTN_Remove_ITEM, true);
        setShown(game->PlayerInfo_ArrowDir_Obj, false);
    }
}

// Holds the marker for 2.2 seconds, then heads for the player at the slow swing speed for 2 more
// before speeding up. The step is read after both waits, since it may have changed meanwhile.
Routine Camera_Follow::Wait_For_BackToPlayer() {
    co_await WaitSeconds(2.2);
    target = Player_Target;
    SetPlayerMover(true);
    co_await WaitSeconds(2.0);
    const int step = TutorialStep();
    if (step <= 3) smoothSpeed = kTutorialSpeed;
    if (step == 1) {
        // The first swing is over: show how to walk.
        if (Manager_Game* game = Manager_Game::Instance) setShown(game->Tutorial_Object, true);
        StartRoutine(Wait_Hide_Drag_Info(), "Wait_Hide_Drag_Info");
    }
}

Routine Camera_Follow::Wait_Hide_Drag_Info() {
    co_await WaitSeconds(2.0);
    if (Manager_Game* game = Manager_Game::Instance) setShown(game->Tutorial_Object, false);
}

void describe(TypeBuilder<Camera_Follow>& type, UiSystem& ui) {
    using C = Camera_Follow;
    type.field("target", &C::target)
        .field("smoothSpeed", &C::smoothSpeed)
        .field("offset", &C::offset)
        .field("All_Tutorial_Obj", &C::All_Tutorial_Obj)
        .field("Player_Target", &C::Player_Target);
    // A button may replay a step's swing; the argument is the step, a bad one is ignored.
    ui.addHandler("Camera_Follow", "BT_Camera_Follow_To_Info_Target", [](Component& c, std::string_view arg) {
        int val = 0;
        const auto [end, err] = std::from_chars(arg.data(), arg.data() + arg.size(), val);
        // The number must fill the whole argument: "2" is accepted, while "2x" parses as 2 but
        // stops early and is refused.
        if (err == std::errc{} && end == arg.data() + arg.size()) static_cast<C&>(c).BT_Camera_Follow_To_Info_Target(val);
    });
}

}  // namespace wr::game
