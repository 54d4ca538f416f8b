/*
 * Takes a bed from sensing a patient to standing in the empty list again. On each physics step a
 * bed that is not full looks for customers walking to the waiting place, lays the first one down,
 * marks itself full, joins the manager's full list and starts two timed routines. Those show the
 * treatment sign, finish the seating and may start the info tutorial. isBedFull is the gate for
 * seating, and the manager's lists are kept apart from it, so both must change together.
 */
#include "game/beds/Controller_HospitalBed.h"

#include <algorithm>

#include "game/beds/Manager_Upgrades.h"
#include "game/beds/beds_types.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/core/ui_helpers.h"
#include "game/patients/Controller_Customer.h"
#include "game/presentation/Camera_Follow.h"
#include "platform/anim/anim_params.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/scene_physics.h"

namespace wr::game {

namespace {
// Removes every entry that points to the bed, so a bed listed twice goes completely; a bed that is
// not listed changes nothing.
void removeBed(std::vector<Ref<Controller_HospitalBed>>& list, const Controller_HospitalBed* bed) {
    list.erase(std::remove_if(list.begin(), list.end(), [bed](const auto& r) { return r.get() == bed; }), list.end());
}
}  // namespace

void Controller_HospitalBed::onStart() {
    // Without a game manager the reference stays null: the bed still seats patients but enters no
    // list.
    if (Manager_Game* game = Manager_Game::Instance) ManagerUpgrades = game->ManagerUpgrades;
    setShown(Circle_effect_Obj, false);
    setShown(Hair_Treat_Efect, false);
    setShown(Wax_Treat_Effect, false);
    customerLayer_ = scene().layerFromName("Customer");
    found_.reserve(32);  // a crowd at the bed must not grow the scratch list mid-game
}

void Controller_HospitalBed::onPhysics() {
    direction = object().forward();
    if (isBedFull) return;  // a full bed seats nobody, so what its sphere holds changes nothing
    physics::OverlapSphere(engine(), object().position() + origin, sphereRadius, found_);
    for (Collider* c : found_) {
        // The layer is compared first, which spares a component lookup for everything else in the
        // sphere.
        if (c->object().layer() != customerLayer_) continue;
        auto* patient = c->object().getComponent<Controller_Customer>();
        if (!patient) continue;
        // isBedFull is tested again because Customer_Auto_Sit sets it inside this loop: with two
        // walking patients in the sphere, the second is turned away here.
        if (isBedFull || patient->currentCustomerStatus != ECustomerStatus::WALKING_TO_WAITING_PLACE) continue;
        Customer_Auto_Sit(*patient, *this);
        AddHospitalBedToFullList();
        StartRoutine(Wait_For_Info_Delay_1(), "Wait_For_Info_Delay_1");
    }
}

void Controller_HospitalBed::Customer_Auto_Sit(Controller_Customer& P_Customer, Controller_HospitalBed& P_HospitalBed) {
    P_Customer.LieOn(P_HospitalBed);
    if (Animator* a = P_Customer.animator.get()) {
        a->SetBool(anim::kIsWalking, false);
        a->SetBool(anim::kIsPicked, true);  // the lying pose
    }
    // Set at once and not after the animation, so neither the next collider nor the next physics
    // step can seat a second patient.
    P_HospitalBed.isBedFull = true;
    StartRoutine(Wait_for_seat_Animation(&P_Customer, &P_HospitalBed), "Wait_for_seat_Animation");
}

// Holds references because patient or bed may go during the waits, and checks them after each one.
// The sign appears 2 s after seating and needs both; _IS_SEAT_DONE follows at 3 s and needs only
// the patient.
Routine Controller_HospitalBed::Wait_for_seat_Animation(Ref<Controller_Customer> patient, Ref<Controller_HospitalBed> bed) {
    co_await WaitSeconds(2.0);
    if (patient && bed) bed->ShowCustomerTreatment(patient->customerNeededTreatmentType);
    co_await WaitSeconds(1.0);
    if (patient) patient->_IS_SEAT_DONE = true;
}

// Every seating starts this, but only the first one acts: it raises the stored counter from 0 to
// 1, and later ones find 1 and stop. The counter is read after the wait, so of two beds filled
// within 3 s only one moves the camera.
Routine Controller_HospitalBed::Wait_For_Info_Delay_1() {
    co_await WaitSeconds(3.0);
    PrefsStore& prefs = engine().prefs;
    if (prefs.getInt(keys::GameInfoTutorial) == 0) {
        prefs.setInt(keys::GameInfoTutorial, saturatingAdd(prefs.getInt(keys::GameInfoTutorial), 1));
        if (Camera_Follow* camera = Camera_Follow::instance)
            camera->BT_Camera_Follow_To_Info_Target(prefs.getInt(keys::GameInfoTutorial));
    }
}

void Controller_HospitalBed::ShowCustomerTreatment(ETreatmentType P_TreatmentType) {
    Image* sign = ImageTreatment.get();
    if (!sign) return;
    sign->object().setActive(true);
    // Any kind other than SYRUP gets the pill sprite.
    sign->sprite = P_TreatmentType == ETreatmentType::SYRUP ? ImageTreatmentSyrup : ImageTreatmentPill;
}

// Call once per seating: the bed is appended without a check, so a second call would list it
// twice.
void Controller_HospitalBed::AddHospitalBedToFullList() {
    setShown(Circle_effect_Obj, true);
    if (Manager_Upgrades* m = ManagerUpgrades.get()) {
        m->ListFullHospitalBeds.emplace_back(this);
        removeBed(m->ListEmptyHospitalBeds, this);
    }
}

// Also drops the helper's claim on the bed. isBedFull is left as it is, so the caller has to clear
// it before the bed can seat anyone. The bed joins the end of the empty list, behind those already
// waiting there.
void Controller_HospitalBed::AddHospitalBedEmptyList() {
    Helper_IS_Empty_Treat_Target = false;
    setShown(Circle_effect_Obj, false);
    if (Manager_Upgrades* m = ManagerUpgrades.get()) {
        m->ListEmptyHospitalBeds.emplace_back(this);
        removeBed(m->ListFullHospitalBeds, this);
    }
}

void Controller_HospitalBed::Selected_Chair_Open(int chai_id) {
    if (All_Char_obj.empty()) return;
    for (const ObjectRef& chair : All_Char_obj) setShown(chair, false);
    // An id out of range leaves every variant hidden: with three chairs, 0 to 2 show one, while 3
    // or -1 show none.
    if (chai_id >= 0 && chai_id < static_cast<int>(All_Char_obj.size())) setShown(All_Char_obj[chai_id], true);
}

// Only turns effects on; showing one does not hide the other.
void Controller_HospitalBed::Treat_Start_Effect(int val) {
    if (val == 1) setShown(Hair_Treat_Efect, true);
    else if (val == 2) setShown(Wax_Treat_Effect, true);
}

void describe(TypeBuilder<Controller_HospitalBed>& type) {
    using B = Controller_HospitalBed;
    // ManagerUpgrades is private and found in onStart, so it is exposed through its getter and not
    // as a member to fill in.
    type.field("customerSleepParent", &B::customerSleepParent)
        .field("ImageTreatment", &B::ImageTreatment)
        .field("ImageTreatmentPill", &B::ImageTreatmentPill, kFieldSprite)
        .field("ImageTreatmentSyrup", &B::ImageTreatmentSyrup, kFieldSprite)
        .field("isBedFull", &B::isBedFull)
        .field("Helper_IS_Empty_Treat_Target", &B::Helper_IS_Empty_Treat_Target)
        .field("origin", &B::origin)
        .field("direction", &B::direction)
        .field("sphereRadius", &B::sphereRadius, kFieldNotNegative)
        .field("CustomerExitLocation", &B::CustomerExitLocation)
        .shown<Ref<Manager_Upgrades>>("ManagerUpgrades", [](const B& b) { return b.managerUpgrades(); })
        .field("Particle_Effect", &B::Particle_Effect)
        .field("All_Char_obj", &B::All_Char_obj)
        .field("Circle_effect_Obj", &B::Circle_effect_Obj)
        .field("Hair_Treat_Efect", &B::Hair_Treat_Efect)
        .field("Wax_Treat_Effect", &B::Wax_Treat_Effect);
}

}  // namespace wr::game
