/*
 * Moves and turns the player. A physics step reads the keyboard axes, then the pointer; both
 * passes send a unit direction through Walk and turn the body when that direction is not zero.
 * They share MovementVector, so the pointer pass can replace or clear what the keyboard pass
 * stored. The late step gives the animator whatever MovementVector holds by then and reloads the
 * speed, and the frame step resets the height.
 */
#include "game/player/Controller_Player.h"

#include "game/beds/Controller_Treatment.h"
#include "game/core/prefs_keys.h"
#include "game/patients/Controller_Customer.h"
#include "game/player/player_types.h"
#include "platform/anim/anim_params.h"
#include "platform/engine/engine.h"
#include "platform/math/quat.h"

namespace wr::game {

// Looked up once and kept; when the object has no mover, Walk moves nothing.
void Controller_Player::onCreate() { characterMover = getComponent<CharacterMover>(); }

void Controller_Player::onFrame() {
    const Vec3 p = object().position();
    object().setPosition({p.x, kFloorHeight, p.z});
}

void Controller_Player::onPhysics() {
    KeyboardMovement();
    MouseMovement();
}

void Controller_Player::onLate() {
    if (animator) animator->SetBool(anim::kIsRunning, length(MovementVector) > 0.0f);
    // Reading the store here lets a changed speed reach the next Walk without anyone telling the
    // player.
    movementSpeed = engine().prefs.getFloat(keys::PlayerMoveSpeed);
}

void Controller_Player::Walk(Vec3 direction) {
    // A switched-off mover swallows the move; the turn still happens.
    if (characterMover) characterMover->Move(direction * movementSpeed * engine().time.deltaTime());
}

// Needs a MovementVector that is not zero, since zero gives no heading; both callers test for
// that. With rotationSpeed 360 and a step of 0.02 s the turn is at most 7.2 degrees.
void Controller_Player::TurnTowardMovement() {
    const Quat target = lookRotation(MovementVector, Vec3::up());
    const float maxDegrees = rotationSpeed * engine().time.deltaTime();
    object().setRotation(rotateTowards(object().rotation(), target, maxDegrees));
}

void Controller_Player::KeyboardMovement() {
    const InputState& in = engine().input;
    // Normalising keeps diagonals from being faster: axes 1 and 1 become about 0.71 each instead
    // of a length of 1.41.
    const Vec3 d = normalised({in.axisRaw("Horizontal"), 0.0f, in.axisRaw("Vertical")});
    MovementVector = d;
    Walk(d);
    if (!approxEqual(MovementVector, Vec3::zero())) TurnTowardMovement();
}

void Controller_Player::MouseMovement() {
    const InputState& in = engine().input;
    const Vec3 pointer = in.pointerPosition();
    if (in.pointerDown()) {
        // The step that sees the press just sets the anchor; walking starts in a later step with
        // the pointer held.
        MouseStart = pointer;
    } else if (in.pointerHeld()) {
        if (approxEqual(MouseStart, Vec3::zero())) {
            // The press fell in a frame without a physics step (or began at pixel 0, 0).
            MouseStartToCurrentDistance = 0.0f;
            MouseStart = pointer;
            engine().log.write("Reset Start POS....");
        } else {
            MouseStartToCurrentDistance = distance(MouseStart, pointer);
            // Inside the dead zone MovementVector is not written and keeps what KeyboardMovement
            // stored earlier in this step.
            if (MouseStartToCurrentDistance > TouchMovementThreshold) {
                // Screen y becomes world z: a drag from (100, 200) to (130, 240) is 50 pixels long
                // and gives (0.6, 0, 0.8). Dragging further does not walk faster.
                const Vec3 d = normalised({pointer.x - MouseStart.x, 0.0f, pointer.y - MouseStart.y});
                MovementVector = d;
                Walk(d);
                if (!approxEqual(MovementVector, Vec3::zero())) TurnTowardMovement();
            }
        }
    } else {
        MouseStartToCurrentDistance = 0.0f;
        MovementVector = Vec3::zero();
        MouseStart = Vec3::zero();
    }
    // Tested apart from the chain above, so a release clears the drag whichever branch ran.
    if (in.pointerReleased()) {
        MouseStartToCurrentDistance = 0.0f;
        MovementVector = Vec3::zero();
        MouseStart = Vec3::zero();
    }
}

void describe(TypeBuilder<Controller_Player>& type, UiSystem& ui) {
    using P = Controller_Player;
    // Entries added with shown go through a getter that returns a copy, which is how the private
    // height counters are listed.
    type.field("movementSpeed", &P::movementSpeed)
        .field("rotationSpeed", &P::rotationSpeed)
        .field("animator", &P::animator)
        .shown<Ref<CharacterMover>>("characterMover", [](const P& p) { return p.characterMover; })
        .field("MovementVector", &P::MovementVector)
        .field("TouchMovementThreshold", &P::TouchMovementThreshold)
        .field("MouseStart", &P::MouseStart)
        .field("MouseStartToCurrentDistance", &P::MouseStartToCurrentDistance)
        .field("carryParent", &P::carryParent)
        .field("CustomerDropPosition", &P::CustomerDropPosition)
        .field("listCustomers", &P::listCustomers)
        .field("listTreatments", &P::listTreatments)
        .field("Collect_Effect", &P::Collect_Effect)
        .shown<float>("currentCustomerYPosition", [](const P& p) { return p.currentCustomerY(); })
        .shown<float>("customerYPositionIncreaseRate", [](const P& p) { return p.customerYStep(); })
        .shown<float>("currentTreatmentYPosition", [](const P& p) { return p.currentTreatmentY(); })
        .shown<float>("treatmentYPositionIncreaseRate", [](const P& p) { return p.treatmentYStep(); });
    // Lets the remove-items button drop unwanted items.
    ui.addHandler("Controller_Player", "ClearPlayerHands",
                  [](Component& c, std::string_view) { static_cast<P&>(c).ClearPlayerHands(); });
}

}  // namespace wr::game
