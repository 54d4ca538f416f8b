#pragma once
// The character the player steers: a touch joystick anchored where the finger went down, or the
// two keyboard axes; walks at the stored speed, turns toward its heading, keeps its floor height.
#include <vector>

#include "game/player/carry_stack.h"
#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "platform/math/vec3.h"
#include "platform/physics/character_mover_component.h"

namespace wr::game {

class Controller_Customer;
class Controller_HospitalBed;
class Controller_Treatment;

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

    // Carrying (Controller_Player_Carry.cpp).
    ObjectRef carryParent;           ///< carried things become its children
    ObjectRef CustomerDropPosition;  ///< where carried patients land when the hands are emptied
    std::vector<Ref<Controller_Customer>> listCustomers;     ///< bottom of the column first
    std::vector<Ref<Controller_Treatment>> listTreatments;   ///< bottom of the column first
    ObjectRef Collect_Effect;

    /// Takes an item into the column unless the hands are full; empties carried patients first.
    void PickTreatment(Controller_Treatment& P_Treatment);
    /// Hands the first matching item, bottom first, to the patient and treats it.
    void GiveMedicine(Controller_Customer& P_Customer);
    void RemoveTreatment(Controller_Treatment& P_Treatment);
    void PickCustomer(Controller_Customer& P_Customer);
    /// The top carried patient, or null.
    Controller_Customer* LastCustomer() const;
    void DropToBed(Controller_Customer& P_Customer, Controller_HospitalBed& P_HospitalBed);
    void DeleteCustomer(Controller_Customer& P_Customer);
    /// Sets carried patients down at the drop point and destroys every carried item.
    void ClearPlayerHands();
    void AddCurrency(int P_GoldAmount);

    float currentCustomerY() const { return currentCustomerYPosition; }
    float customerYStep() const { return customerYPositionIncreaseRate; }
    float currentTreatmentY() const { return currentTreatmentYPosition; }
    float treatmentYStep() const { return treatmentYPositionIncreaseRate; }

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
    void SetCarrying(bool carrying);
    void PlayCollectEffect();
    Routine Wait_For_Next_Info2();
    Routine Wait_For_Next_Info3();

    float currentCustomerYPosition = -0.2f;
    float customerYPositionIncreaseRate = 0.4f;
    float currentTreatmentYPosition = kFirstCarriedItemY;
    float treatmentYPositionIncreaseRate = kCarriedItemStep;
};

}  // namespace wr::game
