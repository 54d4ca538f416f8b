#pragma once
// A patient: walks to a bed, lies there until treated, walks to the cash place, pays, and
// leaves through the exit door. Every change of its status is made here or named here.
#include <vector>

#include "game/beds/ETreatmentType.h"
#include "game/patients/ECustomerStatus.h"
#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "platform/math/vec3.h"
#include "platform/nav/nav_agent.h"

namespace wr {
class Collider;
}

namespace wr::game {

class Controller_HospitalBed;
class Controller_Player;
class Random_Customer;
class Timer;

class Controller_Customer : public Component {
public:
    Controller_Customer() : Component(kPhysicsStep) {}

    ECustomerStatus currentCustomerStatus = ECustomerStatus::WALKING_TO_WAITING_PLACE;
    ETreatmentType customerNeededTreatmentType = ETreatmentType::PILL;
    Vec3 origin{};     ///< sensing centre: the patient's own position, every physics step
    Vec3 direction{};  ///< the patient's forward, every physics step
    float sphereRadius = 1.5f;
    Ref<Timer> timer;
    Ref<Animator> animator;
    Ref<Controller_Player> player;
    Ref<Controller_HospitalBed> hospitalBed;
    ObjectRef customerMovePlace;
    ObjectRef customerMovePlace_CASH;
    Ref<NavAgent> navAgent;
    std::vector<ObjectRef> Vip_Obj;
    ObjectRef _RedFace_Obj;
    ObjectRef Emergency_Obj;
    Ref<Random_Customer> VIP_Script;
    std::vector<ObjectRef> Default_Hair_Obj;
    std::vector<ObjectRef> Clean_Hair_Obj;
    std::vector<ObjectRef> Clean_wax_Obj;
    bool TEMP_WAIT = false;
    bool Call_OneTime = false;
    bool TEMP_WAIT_2 = false;
    bool Call_OneTime_2 = false;
    bool TEMP_WAIT_3 = false;
    bool Call_OneTime_3 = false;
    ObjectRef Money_Pay_Effect;
    int _TEMP_Target = 0;
    int Default_Hair_id = 0;
    bool _IS_SEAT_DONE = false;
    bool HLPR_CALL_Delay = true;
    std::vector<Ref<Collider>> hitColliders;
    bool IS_OneTime = false;

    /// Chooses the needed treatment and shows the matching hair and wax looks.
    void SetTreatmentType();
    /// The hand-over: hides the sign and the sick looks, shows the treated look, leaves 2 s later
    /// (sooner with a skilled player's hand-over; see treated_rest.h).
    void TreatCustomer();
    void SetHospitalBed(Controller_HospitalBed* P_HospitalBed);
    /// Lies down on `bed`: collider on, agent off, RESTORATION, at the bed's sleep point, `hospitalBed` set.
    /// Seating by a bed and a drop from the player's hands both start here.
    void LieOn(Controller_HospitalBed& bed);
    void GoToExitPlace(GameObject* P_ExitPlace);

    /// Agent active and enabled with a remaining distance strictly between 0 and `radius`.
    bool HasArrived(float radius) const;

    void onCreate() override;
    void onStart() override;
    void onPhysics() override;

private:
    void LookSteps();
    void Sense();
    void Move();
    void WalkToBed();
    void WalkToCash();
    void WaitAtCash();
    void WalkToExit();
    void PaymentStep();
    void SetWalking(bool walking);
    void SetPicked(bool picked);
    /// Tells the drawn face how the patient feels (sick, treated, paying, leaving).
    void ShowMood();
    void SetNavOn(bool on);
    void SetTriggerMode();
    void PlayPayEffect();
    Vec3 CashPlace() const;

    Routine Wait_Check_Go_To_Waiting();
    Routine Wait_Check_Exit_From_CashPay();
    Routine Wait_Check_Exit_Destroy_Enable();
    Routine Wait_For_Reactive_Check();
    Routine Wait_For_Player_Exit(double rest);

    int playerLayer_ = -1;
    int helperLayer_ = -1;
    std::vector<Collider*> reached_;  // the player and helper bodies among them
    int calmSensing_ = 0;             // steps in a row the hit lists used under a quarter of their room
};

}  // namespace wr::game
