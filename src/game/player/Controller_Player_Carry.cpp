// The carrying half of the player: the carry stack and the hand-offs of items and patients.
#include <algorithm>

#include "game/beds/Controller_HospitalBed.h"
#include "game/beds/Controller_Treatment.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/patients/Controller_Customer.h"
#include "game/player/Controller_Player.h"
#include "game/player/carry_stack.h"
#include "game/presentation/Camera_Follow.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/anim/anim_params.h"
#include "platform/core/saturating.h"
#include "platform/audio/particle_effect.h"
#include "platform/engine/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace wr::game {

namespace {
// Must equal the starting value of currentCustomerYPosition in the header, because
// ClearPlayerHands resets the column to it.
constexpr float kFirstCustomerY = -0.2f;

// Without a game manager the limit is 0, so both pick methods refuse everything.
int handLimit() { return Manager_Game::Instance ? Manager_Game::Instance->P_Hand_ITEM_LIMIT : 0; }

// Matches by address and keeps the order of the rest, which is the column's order from the bottom
// up. An item that is not listed changes nothing.
template <class T>
void removeRef(std::vector<Ref<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; }),
               list.end());
}

void setColliderOn(Component& c, bool on) {
    if (auto* collider = c.getComponent<Collider>()) collider->setEnabled(on);
}

void setAnim(const Ref<Animator>& animator, const AnimParam& param, bool value) {
    if (Animator* a = animator.get()) a->SetBool(param, value);
}

/// Advances the tutorial from `step` to the next one.
void advanceTutorialFrom(PrefsStore& prefs, int step) {
    // The routines behind this start again at later picks and hand-overs, so a stored step other
    // than the expected one must end the call; otherwise the tutorial would move on each time.
    if (prefs.getInt(keys::GameInfoTutorial) != step) return;
    prefs.setInt(keys::GameInfoTutorial, saturatingAdd(prefs.getInt(keys::GameInfoTutorial), 1));
    // The camera gets the step just stored: leaving step 1 calls it with 2.
    if (Camera_Follow* camera = Camera_Follow::instance)
        camera->BT_Camera_Follow_To_Info_Target(prefs.getInt(keys::GameInfoTutorial));
}
}  // namespace

void Controller_Player::SetCarrying(bool carrying) { setAnim(animator, anim::kIsCarrying, carrying); }

void Controller_Player::PlayCollectEffect() {
    if (GameObject* o = Collect_Effect.get())
        if (auto* fx = o->getComponent<ParticleEffect>()) fx->Play();
}

// Items and patients do not share the hands, so carried patients are set down before the limit is
// tested. A refused pick leaves the item where it is.
void Controller_Player::PickTreatment(Controller_Treatment& P_Treatment) {
    if (!listCustomers.empty()) ClearPlayerHands();
    if (static_cast<int>(listTreatments.size()) >= handLimit()) return;
    listTreatments.emplace_back(&P_Treatment);
    // Also raises the next height: the first three items sit at -0.8, -0.35 and 0.1.
    PutOnCarryStack(P_Treatment.object(), carryParent.get(), currentTreatmentYPosition, treatmentYPositionIncreaseRate);
    SetCarrying(true);
    PlayCollectEffect();
    StartRoutine(Wait_For_Next_Info2(), "Wait_For_Next_Info2");
}

void Controller_Player::GiveMedicine(Controller_Customer& P_Customer) {
    for (const Ref<Controller_Treatment>& ref : listTreatments) {
        Controller_Treatment* item = ref.get();
        // Skips references whose item is gone as well as items of the wrong kind.
        if (!item || !item->Suits(P_Customer.customerNeededTreatmentType)) continue;
        P_Customer.TreatCustomer();
        scene().destroy(item->object());
        // Erases from the list being walked, which invalidates the loop's iterators and ref; the
        // loop must therefore end at the break below.
        RemoveTreatment(*item);
        StartRoutine(Wait_For_Next_Info3(), "Wait_For_Next_Info3");
        break;  // one call hands over at most one item
    }
    // Runs even when nothing suited. With items at -0.8, -0.35 and 0.1, giving away the middle one
    // lowers the top one to -0.35 and the next height becomes 0.1.
    RestackCarried(listTreatments, currentTreatmentYPosition, treatmentYPositionIncreaseRate);
}

// Only forgets the item: destroying it and closing the gap in the column are left to the caller,
// as GiveMedicine does.
void Controller_Player::RemoveTreatment(Controller_Treatment& P_Treatment) {
    removeRef(listTreatments, &P_Treatment);
    if (listTreatments.empty()) SetCarrying(false);
}

// The mirror of PickTreatment: carried items are destroyed first, then the same hand limit applies
// to patients.
void Controller_Player::PickCustomer(Controller_Customer& P_Customer) {
    if (!listTreatments.empty()) ClearPlayerHands();
    if (static_cast<int>(listCustomers.size()) >= handLimit()) return;
    // Stays off while the patient is carried; ClearPlayerHands switches it on again.
    setColliderOn(P_Customer, false);
    if (auto* body = P_Customer.getComponent<Body>()) body->frozen = true;
    listCustomers.emplace_back(&P_Customer);
    P_Customer.currentCustomerStatus = ECustomerStatus::PICKED;
    GameObject& o = P_Customer.object();
    o.setParent(carryParent.get(), false);
    // Patients stack by 0.4 from -0.2, so the second lies at 0.2 and the third at 0.6, all
    // relative to carryParent.
    o.setLocalPosition({0.0f, currentCustomerYPosition, 0.0f});
    currentCustomerYPosition += customerYPositionIncreaseRate;
    o.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    SetCarrying(true);
    setAnim(P_Customer.animator, anim::kIsWalking, false);
    setAnim(P_Customer.animator, anim::kIsPicked, true);
    PlayCollectEffect();
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_Item_Collect_Sound();
}

Controller_Customer* Controller_Player::LastCustomer() const {
    return listCustomers.empty() ? nullptr : listCustomers.back().get();
}

// Expects the top patient, the one LastCustomer returns: the next height drops by one step and
// nobody else is moved, so taking one from lower down would leave a gap. With two carried it goes
// from 0.6 to 0.2.
void Controller_Player::DropToBed(Controller_Customer& P_Customer, Controller_HospitalBed& P_HospitalBed) {
    P_Customer.LieOn(P_HospitalBed);
    currentCustomerYPosition -= customerYPositionIncreaseRate;
    DeleteCustomer(P_Customer);
    P_HospitalBed.isBedFull = true;
    P_HospitalBed.ShowCustomerTreatment(P_Customer.customerNeededTreatmentType);
    if (listCustomers.empty()) SetCarrying(false);
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_Item_Collect_Sound();
}

// Takes the patient off the list without touching the column height or the carrying animation;
// DropToBed handles both. The patient itself lives on.
void Controller_Player::DeleteCustomer(Controller_Customer& P_Customer) { removeRef(listCustomers, &P_Customer); }

void Controller_Player::ClearPlayerHands() {
    GameObject* ground = Manager_Game::Instance ? Manager_Game::Instance->GroundPosition.get() : nullptr;
    const GameObject* drop = CustomerDropPosition.get();
    for (const Ref<Controller_Customer>& ref : listCustomers) {
        Controller_Customer* patient = ref.get();
        if (!patient) continue;
        setColliderOn(*patient, true);
        GameObject& o = patient->object();
        // Patients must leave carryParent before its children are searched for items below.
        o.setParent(ground, true);
        if (drop) o.setPosition(drop->position());
        patient->currentCustomerStatus = ECustomerStatus::WALKING_TO_WAITING_PLACE;
        setAnim(patient->animator, anim::kIsPicked, false);
        setAnim(patient->animator, anim::kIsWalking, true);
        // Undoes the quarter turn PickCustomer gave.
        o.setLocalRotation(Quat{});
    }
    // Items are found as children of the carry point, not through listTreatments, so one that is
    // missing from the list goes too.
    if (GameObject* carry = carryParent.get())
        for (GameObject* child : carry->children())
            if (child->getComponent<Controller_Treatment>()) scene().destroy(*child);
    // Both columns start from the bottom again; a height left over would make the next pick float.
    currentCustomerYPosition = kFirstCustomerY;
    currentTreatmentYPosition = kFirstCarriedItemY;
    listCustomers.clear();
    listTreatments.clear();
    SetCarrying(false);
}

// Without a game manager the amount is dropped.
void Controller_Player::AddCurrency(int P_GoldAmount) {
    if (Manager_Game::Instance) Manager_Game::Instance->IncreaseCurrency(P_GoldAmount);
}

Routine Controller_Player::Wait_For_Next_Info2() {
    // The step is read after the wait, so a tutorial that moved on meanwhile is left alone.
    co_await WaitSeconds(0.3);
    advanceTutorialFrom(engine().prefs, 1);
}

// Started by a hand-over; takes the tutorial from step 2 to 3 after 2.5 seconds.
Routine Controller_Player::Wait_For_Next_Info3() {
    co_await WaitSeconds(2.5);
    advanceTutorialFrom(engine().prefs, 2);
}

}  // namespace wr::game
