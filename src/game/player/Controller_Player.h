#pragma once
// The character the player steers: a touch joystick anchored where the finger went down, or the
// two keyboard axes; walks at the stored speed, turns toward its heading, keeps its floor height.
#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "platform/math/vec3.h"
#include "platform/physics/character_mover_component.h"

namespace wr::game {

class Controller_Player : public Component {
public:
    /// World height the character is held at after every frame step.
    static constexpr float kFloorHeight = 1.06f;

    float movementSpeed = 0.0f;      ///< units per second; overwritten from the store every late step
    float rotationSpeed = 0.0f;      ///< greatest turning rate, degrees per second
    Ref<Animator> animator;          ///< receives "IsRunning"
    Ref<CharacterMover> characterMover;  ///< found on this object at the creation step
    Vec3 MovementVector{};           ///< walking direction: unit with y = 0, or zero
    float TouchMovementThreshold = 1.0f;  ///< joystick dead zone, screen pixels
    Vec3 MouseStart{};               ///< where the current press began (pixels); zero: none recorded
    float MouseStartToCurrentDistance = 0.0f;  ///< pixels from MouseStart to the pointer, last physics step

    Controller_Player() : Component(kPhysicsStep | kFrameStep | kLateStep) {}

    void onCreate() override;
    void onFrame() override;
    void onPhysics() override;
    void onLate() override;

private:
    void KeyboardMovement();
    void MouseMovement();
    void Walk(Vec3 direction);
    void TurnTowardMovement();
};

}  // namespace wr::game
