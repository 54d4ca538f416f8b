/*
 * Drives a patient as a state machine stepped by physics: each step senses nearby bodies, runs the
 * branch for the current status, then updates the animator. The walking branches share one
 * pattern, in which a Call_OneTime flag lets a 2 s routine start once and the matching TEMP_WAIT
 * flag, raised by that routine, makes the arrival test count. While the patient lies in
 * RESTORATION, sensing passes it to the player or helper for medicine. TreatCustomer then starts
 * Wait_For_Player_Exit, which frees the bed and sends the patient to pay; payment leads to the
 * exit, where the patient is removed and destroyed.
 */
#include "game/patients/Controller_Customer.h"

#include <algorithm>

#include "game/beds/Controller_HospitalBed.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/core/CASH_Bundle_POS.h"
#include "game/core/Manager_Game.h"
#include "game/core/arrival.h"
#include "game/core/prefs_keys.h"
#include "game/core/required_refs.h"
#include "game/core/scratch_room.h"
#include "game/helper/Controller_AI_Helper.h"
#include "game/hotspots/Timer.h"
#include "game/patients/Manager_Customers.h"
#include "game/patients/Random_Customer.h"
#include "game/patients/patients_types.h"
#include "game/player/Controller_Player.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/anim/anim_params.h"
#include "platform/audio/particle_effect.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/scene_physics.h"

namespace wr::game {

namespace {
/// Full-bed retarget, cash place and exit door radii of the arrival test.
constexpr float kRetargetRadius = 3.0f;
constexpr float kCashRadius = 2.0f;
constexpr float kExitRadius = 1.0f;
constexpr float kTutorialSpeed = 4.0f;
constexpr float kLeavingSpeed = 2.5f;
// A patient in a waiting crowd senses 30-odd bodies; room for twice that keeps its steps from growing the list.
constexpr std::size_t kSensedAtOnce = 64;

Vec3 positionOf(const ObjectRef& o) { return o ? o->position() : Vec3::zero(); }
}  // namespace

void Controller_Customer::onCreate() {
    navAgent = getComponent<NavAgent>();
    _IS_SEAT_DONE = false;
    HLPR_CALL_Delay = true;
    // Sensing refills these every step; room for a crowd up front keeps the steps allocation-free.
    hitColliders.reserve(kSensedAtOnce);
    reached_.reserve(4);
}

void Controller_Customer::onStart() {
    RequireReference(*this, timer, "timer");
    RequireReference(*this, animator, "animator");
    RequireReference(*this, navAgent, "navAgent");
    RequireReference(*this, VIP_Script, "VIP_Script");
    currentCustomerStatus = ECustomerStatus::WALKING_TO_WAITING_PLACE;
    SetTriggerMode();
    Manager_Game* game = Manager_Game::Instance;
    if (game && game->ManagerCustomers) customerMovePlace_CASH = game->ManagerCustomers->CustomerCASHPlace;
    LookSteps();
    // This speed holds until Wait_For_Player_Exit replaces it with the leaving speed of 2.5.
    if (engine().prefs.getInt(keys::GameInfoTutorial) == 0 && navAgent) navAgent->speed = kTutorialSpeed;
    playerLayer_ = scene().layerFromName("Player");
    helperLayer_ = scene().layerFromName("AI_Helper");
}

// The order matters: a status changed during sensing is already in force when Move switches on it,
// and ShowMood then draws the status that Move leaves behind.
void Controller_Customer::onPhysics() {
    Sense();
    Move();
    ShowMood();
}

bool Controller_Customer::HasArrived(float radius) const { return AgentHasArrived(navAgent.get(), radius); }

void Controller_Customer::Sense() {
    origin = object().position();
    direction = object().forward();
    // The physics system's own result list: every patient senses into the same one, in turn.
    const std::span<Collider* const> found = physics::OverlapSphere(engine(), origin, sphereRadius);
    // One pass sorts the bodies out; only the player and the helper are acted on, in the order found.
    hitColliders.clear();
    reached_.clear();
    bool playerExists = false;
    bool otherExists = false;
    for (Collider* c : found) {
        hitColliders.emplace_back(c);
        const int layer = c->object().layer();
        if (layer == playerLayer_ || layer == helperLayer_) reached_.push_back(c);
        else otherExists = true;
        playerExists = playerExists || layer == playerLayer_;
    }
    // The span points into a result list that other queries reuse, so hand-overs wait until the
    // pass over it is finished and work from the patient's own copy.
    for (Collider* c : reached_) {
        if (c->object().layer() == playerLayer_) {
            Controller_Player* p = c->object().getComponent<Controller_Player>();
            // A hand-over needs a patient that is lying down, a seat marked as done and a player
            // carrying at least one treatment; otherwise the contact is ignored.
            if (p && currentCustomerStatus == ECustomerStatus::RESTORATION && !p->listTreatments.empty() &&
                _IS_SEAT_DONE)
                p->GiveMedicine(*this);
            continue;
        }
        Controller_AI_Helper* h = c->object().getComponent<Controller_AI_Helper>();
        // HLPR_CALL_Delay reads the other way round from its name: true means the helper may offer
        // now, false means the 2 s pause is still running.
        if (h && currentCustomerStatus == ECustomerStatus::RESTORATION && !h->listTreatments.empty() &&
            _IS_SEAT_DONE && HLPR_CALL_Delay) {
            // The helper is offered a hand-over at most once per 2 s; Wait_For_Reactive_Check re-allows it.
            HLPR_CALL_Delay = false;
            h->GiveMedicine(*this);
            StartRoutine(Wait_For_Reactive_Check(), "Wait_For_Reactive_Check");
        }
    }
    // Any other body with no player about stops the ring; stopping twice does nothing more.
    if (otherExists && !playerExists)
        if (Timer* t = timer.get()) t->StopPickingCounter();
    // A crowd that has walked on leaves the lists as roomy as they were at its peak; give it back.
    if (timeToShrink(hitColliders.size(), hitColliders.capacity(), kSensedAtOnce, calmSensing_))
        shrinkRoomTo(hitColliders, shrunkRoom(hitColliders.size(), kSensedAtOnce));
}

// WAITING and WAIT_2 leave the agent as they find it, so a treated patient keeps the disabled
// agent that LieOn gave it. The default branch switches the agent off on every step, which keeps a
// carried or lying patient from walking.
void Controller_Customer::Move() {
    switch (currentCustomerStatus) {
        case ECustomerStatus::WALKING_TO_WAITING_PLACE: WalkToBed(); break;
        case ECustomerStatus::WAITING:
        case ECustomerStatus::WAIT_2: break;
        case ECustomerStatus::CASH_PAY: WalkToCash(); break;
        case ECustomerStatus::WAIT_CASHIER: WaitAtCash(); break;
        case ECustomerStatus::WALKING_TO_EXIT: WalkToExit(); break;
        default: SetNavOn(false); break;  // PICKED, RESTORATION, HEALED and anything unknown
    }
}

// Walks towards customerMovePlace and, on coming near a bed that has filled up meanwhile, picks
// another from the empty list. The destination is sent again each step, so a new target is
// followed from the next step on.
void Controller_Customer::WalkToBed() {
    if (!TEMP_WAIT_3 && !Call_OneTime_3) {
        Call_OneTime_3 = true;
        StartRoutine(Wait_Check_Go_To_Waiting(), "Wait_Check_Go_To_Waiting");
    }
    SetWalking(true);
    SetPicked(false);
    SetNavOn(true);
    if (navAgent && customerMovePlace) navAgent->SetDestination(positionOf(customerMovePlace));

    Manager_Game* game = Manager_Game::Instance;
    // Retargeting waits for both the 2 s delay and a remaining distance below 3; this file never
    // lowers TEMP_WAIT_3 again, so later retargets need only the distance.
    if (!HasArrived(kRetargetRadius) || !TEMP_WAIT_3 || !game) return;
    GameObject* target = customerMovePlace.get();
    const auto* targetBed = target ? target->getComponent<Controller_HospitalBed>() : nullptr;
    if (!targetBed || !targetBed->isBedFull) return;  // the waiting place is never retargeted
    Manager_Upgrades* beds = game->ManagerUpgrades.get();
    if (!beds || beds->ListEmptyHospitalBeds.empty()) return;
    const auto& empty = beds->ListEmptyHospitalBeds;
    // The list can shrink between calls, so the cursor is checked before use: with 3 empty beds a
    // cursor of 3 wraps to 0, takes the first bed and moves on to 1. A null entry leaves the
    // target alone but still advances the cursor, so the next step tries the following bed.
    if (_TEMP_Target >= static_cast<int>(empty.size())) _TEMP_Target = 0;
    if (const Controller_HospitalBed* next = empty[_TEMP_Target].get()) customerMovePlace = &next->object();
    ++_TEMP_Target;
}

// Heads for the cash place and makes a single decision on arrival: pay at once if a cashier is
// ready, or switch to WAIT_CASHIER and let WaitAtCash try again each step. Arrival is ignored for
// the first 2 s of the walk, even within the radius of 2.
void Controller_Customer::WalkToCash() {
    if (!TEMP_WAIT_2 && !Call_OneTime_2) {
        Call_OneTime_2 = true;
        StartRoutine(Wait_Check_Exit_From_CashPay(), "Wait_Check_Exit_From_CashPay");
    }
    SetWalking(true);
    SetNavOn(true);
    if (navAgent) navAgent->SetDestination(CashPlace());

    Manager_Game* game = Manager_Game::Instance;
    if (!game || !HasArrived(kCashRadius) || !TEMP_WAIT_2) return;
    TEMP_WAIT_2 = false;
    if (game->IS_Cashier && game->Customer_wait) {
        PaymentStep();
        PlayPayEffect();
        StartRoutine(Wait_Check_Exit_Destroy_Enable(), "Wait_Check_Exit_Destroy_Enable");
    } else {
        currentCustomerStatus = ECustomerStatus::WAIT_CASHIER;
    }
}

// Stands still until IS_Cashier and Customer_wait are both true, then pays. No exit delay is
// started here, because WalkToExit starts its own on its first step.
void Controller_Customer::WaitAtCash() {
    Manager_Game* game = Manager_Game::Instance;
    if (!game || !game->IS_Cashier || !game->Customer_wait) {
        SetWalking(false);
        return;
    }
    PaymentStep();
    PlayPayEffect();
}

// Takes the payment and turns the patient towards the exit. Callers must have checked
// Manager_Game::Instance first, as it is used here without a test.
void Controller_Customer::PaymentStep() {
    Manager_Game* game = Manager_Game::Instance;
    // Clearing the flag claims the tick: of two patients waiting at the desk, the one stepped
    // first pays and the other stays in WAIT_CASHIER until the flag is raised again.
    game->Customer_wait = false;  // one payment per cashier tick
    ++game->PatientsPaid;
    if (navAgent && game->ExitDoor) navAgent->SetDestination(game->ExitDoor->position());
    currentCustomerStatus = ECustomerStatus::WALKING_TO_EXIT;
    if (CASH_Bundle_POS* desk = CASH_Bundle_POS::Instance) {
        desk->ADD_Cash_Bundle();
        // The first VIP object being active is what marks a VIP, as LookSteps shows those objects
        // only for one; an ordinary patient adds one bundle and a VIP two.
        if (!Vip_Obj.empty() && Vip_Obj[0] && Vip_Obj[0]->activeSelf()) desk->ADD_Cash_Bundle();  // a VIP pays twice
    }
}

// Walks to the exit door and, once the delay has passed and the door is less than 1 away, takes
// the patient off the list, may spawn a successor and destroys its own object last.
void Controller_Customer::WalkToExit() {
    if (!TEMP_WAIT && !Call_OneTime) {
        Call_OneTime = true;
        StartRoutine(Wait_Check_Exit_Destroy_Enable(), "Wait_Check_Exit_Destroy_Enable");
    }
    SetWalking(true);
    SetPicked(false);
    SetNavOn(true);
    Manager_Game* game = Manager_Game::Instance;
    if (!game) return;
    if (navAgent && game->ExitDoor) navAgent->SetDestination(game->ExitDoor->position());
    if (!HasArrived(kExitRadius) || !TEMP_WAIT) return;
    TEMP_WAIT = false;
    Manager_Customers* customers = game->ManagerCustomers.get();
    if (customers) {
        // Removal comes before the count so that the leaver does not hold a place: with 4 beds and
        // 4 listed patients, 3 remain and one is spawned. Without a bed manager the bed count is 0
        // and nobody is spawned.
        customers->RemoveCustomer(*this);
        const Manager_Upgrades* beds = game->ManagerUpgrades.get();
        const std::size_t bedCount =
            beds ? beds->ListEmptyHospitalBeds.size() + beds->ListFullHospitalBeds.size() : 0;
        if (customers->ListCustomer.size() < bedCount) customers->SpawnCustomer();
    }
    scene().destroy(object());
}

void Controller_Customer::SetWalking(bool walking) {
    if (Animator* a = animator.get()) a->SetBool(anim::kIsWalking, walking);
}

// Sick lasts until TreatCustomer sets IS_OneTime, and treated shows only during the rest in
// WAIT_2, before the paying and leaving moods take over.
void Controller_Customer::ShowMood() {
    Animator* a = animator.get();
    if (!a) return;
    const ECustomerStatus s = currentCustomerStatus;
    a->SetBool(anim::kIsSick, !IS_OneTime);
    a->SetBool(anim::kIsPale, Default_Hair_id % 2 == 1);  // every other look is pale rather than flushed
    a->SetBool(anim::kIsTreated, IS_OneTime && s == ECustomerStatus::WAIT_2);
    a->SetBool(anim::kIsPaying, s == ECustomerStatus::CASH_PAY || s == ECustomerStatus::WAIT_CASHIER);
    a->SetBool(anim::kIsLeaving, s == ECustomerStatus::WALKING_TO_EXIT);
}

void Controller_Customer::SetPicked(bool picked) {
    if (Animator* a = animator.get()) a->SetBool(anim::kIsPicked, picked);
}

void Controller_Customer::SetNavOn(bool on) {
    // Move calls this on every step, so the agent is touched only when its state really changes.
    if (NavAgent* a = navAgent.get(); a && a->isEnabled() != on) a->setEnabled(on);
}

void Controller_Customer::SetTriggerMode() {
    if (auto* c = getComponent<Collider>()) c->setTrigger(true);
}

void Controller_Customer::PlayPayEffect() {
    if (GameObject* o = Money_Pay_Effect.get())
        if (auto* fx = o->getComponent<ParticleEffect>()) fx->Play();
}

Vec3 Controller_Customer::CashPlace() const { return positionOf(customerMovePlace_CASH); }

// Setting RESTORATION also makes Move keep the agent off from here on. _IS_SEAT_DONE is not
// touched, so Sense accepts no hand-over until that flag is set as well.
void Controller_Customer::LieOn(Controller_HospitalBed& bed) {
    if (auto* collider = getComponent<Collider>()) collider->setEnabled(true);
    if (NavAgent* agent = navAgent.get()) agent->setEnabled(false);
    currentCustomerStatus = ECustomerStatus::RESTORATION;
    GameObject& body = object();
    body.setParent(bed.customerSleepParent.get(), false);
    // Zeroing the local position and rotation after the parent change places the body exactly on
    // the bed's sleep point.
    body.setLocalPosition(Vec3::zero());
    body.setLocalRotation(Quat{});
    hospitalBed = &bed;
}

void Controller_Customer::SetHospitalBed(Controller_HospitalBed* P_HospitalBed) { hospitalBed = P_HospitalBed; }

// Within this class only WalkToBed reads customerMovePlace; WalkToExit heads for the game's
// ExitDoor whatever is set here.
void Controller_Customer::GoToExitPlace(GameObject* P_ExitPlace) { customerMovePlace = P_ExitPlace; }

Routine Controller_Customer::Wait_Check_Go_To_Waiting() {
    co_await WaitSeconds(2.0);
    TEMP_WAIT_3 = true;
}

Routine Controller_Customer::Wait_Check_Exit_From_CashPay() {
    co_await WaitSeconds(2.0);
    TEMP_WAIT_2 = true;
}

Routine Controller_Customer::Wait_Check_Exit_Destroy_Enable() {
    co_await WaitSeconds(2.0);
    TEMP_WAIT = true;
}

Routine Controller_Customer::Wait_For_Reactive_Check() {
    co_await WaitSeconds(2.0);
    HLPR_CALL_Delay = true;
}

// Ends the rest that TreatCustomer began: frees the bed, stands the patient beside it and starts
// the walk to the cash place. If the bed is gone by then, nothing changes and the status stays
// WAIT_2.
Routine Controller_Customer::Wait_For_Player_Exit(double rest) {
    co_await WaitSeconds(rest);
    Controller_HospitalBed* bed = hospitalBed.get();
    if (!bed) co_return;
    // A patient the helper treated leaves without the recovery sound.
    if (!bed->Helper_IS_Empty_Treat_Target)
        if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_Patient_Recover_Sound();
    // The bed stops counting as full before it joins the empty list, so a patient sent to it does
    // not see it as taken and turn away.
    bed->isBedFull = false;
    SetTriggerMode();
    currentCustomerStatus = ECustomerStatus::CASH_PAY;
    SetNavOn(true);
    if (navAgent) navAgent->speed = kLeavingSpeed;
    object().setPosition(bed->object().position() + bed->CustomerExitLocation);
    SetPicked(false);
    bed->AddHospitalBedEmptyList();
    hospitalBed = nullptr;
    Manager_Game* game = Manager_Game::Instance;
    // The treated patient is still listed and counts towards the limit: with a limit of 10, a list
    // of 9 spawns one more and a list of 10 none. This limit is separate from the bed count that
    // WalkToExit compares with.
    if (game && game->ManagerCustomers &&
        static_cast<int>(game->ManagerCustomers->ListCustomer.size()) < game->Max_Patient_Limit)
        game->ManagerCustomers->SpawnCustomer();
}

void describe(TypeBuilder<Controller_Customer>& type) {
    using C = Controller_Customer;
    // Covers the public fields only; the layer numbers and sensing lists kept private are worked
    // out at run time. navAgent is not marked required, since onCreate overwrites it with the
    // component found on the object.
    type.field("currentCustomerStatus", &C::currentCustomerStatus)
        .field("customerNeededTreatmentType", &C::customerNeededTreatmentType)
        .field("origin", &C::origin)
        .field("direction", &C::direction)
        .field("sphereRadius", &C::sphereRadius, kFieldNotNegative)
        .field("timer", &C::timer, kFieldRequired)
        .field("animator", &C::animator, kFieldRequired)
        .field("player", &C::player)
        .field("hospitalBed", &C::hospitalBed)
        .field("customerMovePlace", &C::customerMovePlace)
        .field("customerMovePlace_CASH", &C::customerMovePlace_CASH)
        .field("navAgent", &C::navAgent)
        .field("Vip_Obj", &C::Vip_Obj)
        .field("_RedFace_Obj", &C::_RedFace_Obj)
        .field("Emergency_Obj", &C::Emergency_Obj)
        .field("VIP_Script", &C::VIP_Script, kFieldRequired)
        .field("Default_Hair_Obj", &C::Default_Hair_Obj)
        .field("Clean_Hair_Obj", &C::Clean_Hair_Obj)
        .field("Clean_wax_Obj", &C::Clean_wax_Obj)
        .field("TEMP_WAIT", &C::TEMP_WAIT)
        .field("Call_OneTime", &C::Call_OneTime)
        .field("TEMP_WAIT_2", &C::TEMP_WAIT_2)
        .field("Call_OneTime_2", &C::Call_OneTime_2)
        .field("TEMP_WAIT_3", &C::TEMP_WAIT_3)
        .field("Call_OneTime_3", &C::Call_OneTime_3)
        .field("Money_Pay_Effect", &C::Money_Pay_Effect)
        .field("_TEMP_Target", &C::_TEMP_Target)
        .field("Default_Hair_id", &C::Default_Hair_id)
        .field("_IS_SEAT_DONE", &C::_IS_SEAT_DONE)
        .field("HLPR_CALL_Delay", &C::HLPR_CALL_Delay)
        .field("hitColliders", &C::hitColliders)
        .field("IS_OneTime", &C::IS_OneTime);
}

}  // namespace wr::game
