#pragma once
// The hired helper: walks by itself between the waiting place, the dispensers and the full beds,
// carries treatment items in a column like the player's, and hands them to bedded patients who
// sense it. Dispensers fill its hands and send it on; patients call its GiveMedicine.
#include <vector>

#include "game/helper/EHelperStatus.h"
#include "game/player/carry_stack.h"
#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "platform/nav/nav_agent.h"

namespace wr::game {

class Controller_Customer;
class Controller_HospitalBed;
class Controller_Treatment;
class Manager_Game;

class Controller_AI_Helper : public Component {
public:
    /// World height the helper is held at after every frame step.
    static constexpr float kFloorHeight = 1.06f;

    Controller_AI_Helper() : Component(kPhysicsStep | kFrameStep) {}

    EHelperStatus currentHelperStatus = EHelperStatus::WALKING_TO_WAITING_PLACE;
    ObjectRef carryParent;            ///< carried items become its children
    float movementSpeed = 3.5f;       ///< the agent's speed, units per second, set at creation
    float rotationSpeed = 360.0f;     ///< the agent's turn rate, degrees per second, set at creation
    Ref<wr::Animator> Animator;       ///< receives "IsRunning" and "IsCarrying"
    std::vector<Ref<Controller_Treatment>> listTreatments;  ///< bottom of the column first
    ObjectRef Collect_Effect;         ///< played at each pick, when set
    ObjectRef customerMovePlace;      ///< the current destination
    Ref<NavAgent> navAgent;           ///< found on this object at the creation step

    /// Takes an item onto the column unless it already carries AI_Helper_Hand_ITEM_LIMIT items.
    void PickTreatment(Controller_Treatment& P_Treatment);
    void RemoveTreatment(Controller_Treatment& P_Treatment);
    /// Hands the first carried item of the patient's kind over and moves on; without one, and at
    /// the bed it walked to, counts the miss (the third in a row throws the items away) and looks
    /// for a better bed. A patient merely passed on the way is left as it is.
    /// The list argument is accepted for its callers and not read.
    void GiveMedicine(Controller_Customer& P_Customer, const std::vector<Ref<Controller_Treatment>>& = {});
    /// Chooses where to walk next: a bed for the items in hand, a dispenser for empty hands, or
    /// the waiting place.
    void Helper_Next_Movement_Check();
    /// Destroys every carried item.
    void ClearHelperHands();

    int tempTarget() const { return _TEMP_Target; }
    bool tempWait2() const { return TEMP_WAIT_2; }
    int currentTreatId() const { return Current_Treat_id; }
    double tempTime() const { return temp_time; }
    int giveCountNotMatch() const { return Give_Count_Not_Match; }
    float currentTreatmentY() const { return currentTreatmentYPosition; }
    float treatmentYStep() const { return treatmentYPositionIncreaseRate; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysics() override;

private:
    void Walk();
    void Wait();
    /// Sends the helper to `place`: the destination, the running pose and the walking status.
    void WalkTo(GameObject* place);
    void Check_GiveMedicine();
    /// The patient lies on the bed the helper is walking to or waiting at.
    bool HeadsFor(const Controller_Customer& P_Customer) const;
    void SetAnim(const wr::AnimParam& param, bool value);
    /// The patients' waiting place, or null without a game manager or spawner.
    static GameObject* WaitPlace(const Manager_Game& game);
    /// The beds that hold a patient, or null without a bed manager.
    static const std::vector<Ref<Controller_HospitalBed>>* FullBeds(const Manager_Game& game);

    int _TEMP_Target = 0;           // index in the full-bed list of the bed last chosen for the items
    bool TEMP_WAIT_2 = false;       // more than 0.5 s since the last waiting step: an arrival may count
    int Current_Treat_id = 1;       // fetching place chosen last: 1 pills, 2 syrups
    double temp_time = 0.0;         // game time of the last waiting step
    int Give_Count_Not_Match = 0;   // hand-overs in a row without a matching item
    float currentTreatmentYPosition = kFirstCarriedItemY;
    float treatmentYPositionIncreaseRate = kCarriedItemStep;
};

}  // namespace wr::game
