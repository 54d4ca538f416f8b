// The helper's engine steps, its walking and waiting, and its choice of where to go next.
#include "game/helper/Controller_AI_Helper.h"

#include "game/beds/Controller_HospitalBed.h"
#include "game/beds/Controller_Treatment.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_Game.h"
#include "game/core/arrival.h"
#include "game/core/prefs_keys.h"
#include "game/helper/helper_types.h"
#include "game/patients/Manager_Customers.h"
#include "platform/anim/anim_params.h"
#include "platform/engine/engine.h"

namespace wr::game {

namespace {
// Runs a two-state loop from the physics step: walk towards customerMovePlace until the agent is
// close, then wait there until there is a reason to leave. Leaving goes through
// Helper_Next_Movement_Check, which sends empty hands to a dispenser and full ones to a bed by way
// of Check_GiveMedicine. Both end in WalkTo, which sets destination and status together.
// Current_Treat_id ties the two trips together: it is set when the dispenser is chosen and later
// decides which beds match. The hand-over code and the hotspots also call the movement check, so
// it must cope with a helper still on its way.
constexpr float kArrivalRadius = 1.0f;
constexpr double kWalkBeforeArrival = 0.5;  // seconds since the last waiting step before an arrival counts
// Values of Current_Treat_id, not of the local `kind` below, where 1 means syrup.
constexpr int kPillPlace = 1;
constexpr int kSyrupPlace = 2;

// Null for a null place and for one without a bed component, which is how callers tell beds from
// the waiting place and the dispensers.
const Controller_HospitalBed* bedAt(const GameObject* place) {
    return place ? place->getComponent<Controller_HospitalBed>() : nullptr;
}

/// The bed's treatment sign is up: its patient still waits for an item.
bool signShown(const Controller_HospitalBed& bed) {
    const Image* sign = bed.ImageTreatment.get();
    return sign && sign->object().activeSelf();
}

// signShown must come first: it also proves ImageTreatment non-null before the dereference.
bool signShows(const Controller_HospitalBed& bed, const std::string& sprite) {
    return signShown(bed) && bed.ImageTreatment->sprite == sprite;
}
}  // namespace

GameObject* Controller_AI_Helper::WaitPlace(const Manager_Game& game) {
    const Manager_Customers* customers = game.ManagerCustomers.get();
    return customers ? customers->CustomerWaitPlace.get() : nullptr;
}

// Points at the manager's live list, not a copy. Null means no bed manager, an empty list means no
// full bed.
const std::vector<Ref<Controller_HospitalBed>>* Controller_AI_Helper::FullBeds(const Manager_Game& game) {
    const Manager_Upgrades* beds = game.ManagerUpgrades.get();
    return beds ? &beds->ListFullHospitalBeds : nullptr;
}

void Controller_AI_Helper::SetAnim(const wr::AnimParam& param, bool value) {
    if (wr::Animator* a = Animator.get()) a->SetBool(param, value);
}

void Controller_AI_Helper::onCreate() {
    navAgent = getComponent<NavAgent>();
    if (NavAgent* a = navAgent.get()) {
        a->speed = movementSpeed;
        a->angularSpeed = rotationSpeed;
    }
    listTreatments.clear();
}

void Controller_AI_Helper::onStart() {
    if (const Manager_Game* game = Manager_Game::Instance) customerMovePlace = WaitPlace(*game);
    currentHelperStatus = EHelperStatus::WALKING_TO_WAITING_PLACE;
}

// Overwrites the height alone; x and z stay where walking has brought them.
void Controller_AI_Helper::onFrame() {
    const Vec3 p = object().position();
    object().setPosition({p.x, kFloorHeight, p.z});
}

void Controller_AI_Helper::onPhysics() {
    if (currentHelperStatus == EHelperStatus::WAITING) Wait();
    else Walk();
}

// The destination is sent again at each step, so a target that moves is followed. TEMP_WAIT_2
// keeps a helper that has just left from counting as arrived at once: with the last waiting step
// at 10.0 s, an arrival counts only after 10.5 s.
void Controller_AI_Helper::Walk() {
    if (engine().time.now() > temp_time + kWalkBeforeArrival) TEMP_WAIT_2 = true;
    SetAnim(anim::kIsRunning, true);
    if (NavAgent* a = navAgent.get()) {
        if (!a->isEnabled()) a->setEnabled(true);
        if (const GameObject* to = customerMovePlace.get()) a->SetDestination(to->position());
    }
    if (TEMP_WAIT_2 && AgentHasArrived(navAgent.get(), kArrivalRadius)) {
        TEMP_WAIT_2 = false;
        currentHelperStatus = EHelperStatus::WAITING;
    }
}

// Stamps temp_time at each waiting step, so Walk measures from the moment the helper left. At a
// bed whose sign is up it stays put, since the patient's GiveMedicine call moves it on.
void Controller_AI_Helper::Wait() {
    temp_time = engine().time.now();
    SetAnim(anim::kIsRunning, false);
    const Manager_Game* game = Manager_Game::Instance;
    const GameObject* at = customerMovePlace.get();
    if (!game || !at) return;
    // At a dispenser it waits for the dispenser to fill its hands and send it on.
    const Controller_HospitalBed* bed = bedAt(at);
    if (at == WaitPlace(*game) || (bed && !signShown(*bed))) Helper_Next_Movement_Check();
}

void Controller_AI_Helper::WalkTo(GameObject* place) {
    customerMovePlace = place;
    SetAnim(anim::kIsRunning, true);
    currentHelperStatus = EHelperStatus::WALKING_TO_WAITING_PLACE;
}

void Controller_AI_Helper::Helper_Next_Movement_Check() {
    Manager_Game* game = Manager_Game::Instance;
    if (!game) return;
    const auto* full = FullBeds(*game);
    if (!full) return;
    GameObject* waitPlace = WaitPlace(*game);
    GameObject* target = customerMovePlace.get();
    const bool atWaitPlace = target && target == waitPlace;
    const Controller_HospitalBed* targetBed = bedAt(target);

    if (!listTreatments.empty()) {
        if (targetBed && signShown(*targetBed)) {
            if (!full->empty()) Check_GiveMedicine();
            return;
        }
        // A bed whose patient no longer waits: another full bed; the waiting place: any full bed.
        if ((targetBed && full->size() > 1) || (!targetBed && atWaitPlace && !full->empty())) {
            Check_GiveMedicine();
            return;
        }
        // Also the way out of a dispenser with full hands, when no bed is full.
        if (!atWaitPlace && waitPlace) WalkTo(waitPlace);
        return;
    }

    // With empty hands at a dispenser this returns, so the helper stays for its items.
    if (!targetBed && !(atWaitPlace && !full->empty())) return;
    // After a third miss has emptied the hands, the count restarts here.
    Give_Count_Not_Match = 0;
    if (full->empty()) return;
    // Stands only if no sign settles the kind below; any value but 1 means pills.
    int kind = engine().random.range(0, 2);
    // The first of the first two full beds not yet served decides; with neither, chance does.
    const Controller_HospitalBed* look = (*full)[0].get();
    // If bed 0 is marked served and bed 1 is not, bed 1 decides; if both are marked, `look`
    // becomes null and the random kind stays.
    if (look && look->Helper_IS_Empty_Treat_Target) {
        const Controller_HospitalBed* second = full->size() > 1 ? (*full)[1].get() : nullptr;
        look = second && !second->Helper_IS_Empty_Treat_Target ? second : nullptr;
    }
    if (look) {
        if (signShows(*look, look->ImageTreatmentPill)) kind = 0;
        else if (signShows(*look, look->ImageTreatmentSyrup)) kind = 1;
    }
    // Without the stored purchase the helper fetches pills, even when the sign asks for syrup.
    if (kind == 1 && engine().prefs.getInt(keys::BuyWaxTreatment) != 0) {
        Current_Treat_id = kSyrupPlace;
        WalkTo(game->_Treatment_POS_2.get());
    } else {
        Current_Treat_id = kPillPlace;
        WalkTo(game->_Treatment_POS_1.get());
    }
}

// Takes the first unmarked bed in list order whose sign shows the kind of Current_Treat_id; the
// carried items themselves are not looked at. With id 2 and beds showing pill, syrup (marked),
// syrup, it picks index 2.
void Controller_AI_Helper::Check_GiveMedicine() {
    const Manager_Game* game = Manager_Game::Instance;
    const auto* full = game ? FullBeds(*game) : nullptr;
    if (!full || full->empty()) return;  // nothing to walk to; callers only come with full beds
    const Controller_HospitalBed* chosen = nullptr;
    for (std::size_t i = 0; i < full->size() && !chosen; ++i) {
        const Controller_HospitalBed* bed = (*full)[i].get();
        if (!bed || bed->Helper_IS_Empty_Treat_Target) continue;
        const std::string& sprite = Current_Treat_id == kSyrupPlace ? bed->ImageTreatmentSyrup : bed->ImageTreatmentPill;
        if (!signShows(*bed, sprite)) continue;
        chosen = bed;
        _TEMP_Target = static_cast<int>(i);
    }
    if (!chosen) {
        // No bed shows its kind: back to the bed chosen last, or the first when the list shrank.
        if (_TEMP_Target >= static_cast<int>(full->size())) _TEMP_Target = 0;
        // _TEMP_Target is a position, not a bed: once the list has changed, another bed may stand
        // there. An index of 2 with two beds left falls back to 0.
        chosen = (*full)[static_cast<std::size_t>(_TEMP_Target)].get();
    }
    if (chosen) WalkTo(&chosen->object());
}

void describe(TypeBuilder<Controller_AI_Helper>& type) {
    using H = Controller_AI_Helper;
    // The `shown` entries read through const access and return copies, so they cannot change the
    // helper. temp_time is narrowed to float only here; the arrival check compares the double.
    type.field("currentHelperStatus", &H::currentHelperStatus)
        .field("carryParent", &H::carryParent)
        .field("movementSpeed", &H::movementSpeed)
        .field("rotationSpeed", &H::rotationSpeed)
        .field("Animator", &H::Animator)
        .field("listTreatments", &H::listTreatments)
        .field("Collect_Effect", &H::Collect_Effect)
        .field("customerMovePlace", &H::customerMovePlace)
        .shown<Ref<NavAgent>>("navAgent", [](const H& h) { return h.navAgent; })
        .shown<int>("_TEMP_Target", [](const H& h) { return h.tempTarget(); })
        .shown<bool>("TEMP_WAIT_2", [](const H& h) { return h.tempWait2(); })
        .shown<int>("Current_Treat_id", [](const H& h) { return h.currentTreatId(); })
        .shown<float>("temp_time", [](const H& h) { return static_cast<float>(h.tempTime()); })
        .shown<int>("Give_Count_Not_Match", [](const H& h) { return h.giveCountNotMatch(); })
        .shown<float>("currentTreatmentYPosition", [](const H& h) { return h.currentTreatmentY(); })
        .shown<float>("treatmentYPositionIncreaseRate", [](const H& h) { return h.treatmentYStep(); });
}

}  // namespace wr::game
