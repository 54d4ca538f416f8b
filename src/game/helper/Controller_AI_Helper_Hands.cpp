// The helper's hands: the carry stack, the hand-over to a patient and throwing items away.
#include <algorithm>

#include "game/beds/Controller_HospitalBed.h"
#include "game/beds/Controller_Treatment.h"
#include "game/core/Manager_Game.h"
#include "game/helper/Controller_AI_Helper.h"
#include "game/patients/Controller_Customer.h"
#include "platform/anim/anim_params.h"
#include "platform/audio/particle_effect.h"
#include "platform/engine/engine.h"

namespace wr::game {

namespace {
/// Misses in a row after which the helper throws its items away and fetches again.
constexpr int kMissesBeforeClearing = 3;
}  // namespace

void Controller_AI_Helper::PickTreatment(Controller_Treatment& P_Treatment) {
    const Manager_Game* game = Manager_Game::Instance;
    if (!game || static_cast<int>(listTreatments.size()) >= game->AI_Helper_Hand_ITEM_LIMIT) return;
    listTreatments.emplace_back(&P_Treatment);
    PutOnCarryStack(P_Treatment.object(), carryParent.get(), currentTreatmentYPosition, treatmentYPositionIncreaseRate);
    SetAnim(anim::kIsCarrying, true);
    if (GameObject* o = Collect_Effect.get())
        if (auto* fx = o->getComponent<ParticleEffect>()) fx->Play();
}

void Controller_AI_Helper::RemoveTreatment(Controller_Treatment& P_Treatment) {
    const Controller_Treatment* item = &P_Treatment;
    listTreatments.erase(std::remove_if(listTreatments.begin(), listTreatments.end(),
                                        [item](const Ref<Controller_Treatment>& r) { return r.get() == item; }),
                         listTreatments.end());
    if (listTreatments.empty()) SetAnim(anim::kIsCarrying, false);
}

void Controller_AI_Helper::GiveMedicine(Controller_Customer& P_Customer, const std::vector<Ref<Controller_Treatment>>&) {
    Controller_Treatment* match = nullptr;
    for (const Ref<Controller_Treatment>& ref : listTreatments) {
        Controller_Treatment* item = ref.get();
        if (item && item->Suits(P_Customer.customerNeededTreatmentType)) {
            match = item;
            break;
        }
    }
    const Manager_Game* game = Manager_Game::Instance;
    if (match) {
        // Marked before the treatment, so the patient leaves out the sounds of a player's treatment.
        if (Controller_HospitalBed* bed = P_Customer.hospitalBed.get()) bed->Helper_IS_Empty_Treat_Target = true;
        P_Customer.TreatCustomer();
        scene().destroy(match->object());
        RemoveTreatment(*match);
        const auto* full = game ? FullBeds(*game) : nullptr;
        if (full && full->size() != 1) {
            Helper_Next_Movement_Check();
        } else if (full) {
            // The only full bed was this one: nothing else to do but wait.
            GameObject* waitPlace = WaitPlace(*game);
            if (waitPlace && customerMovePlace.get() != waitPlace) {
                WalkTo(waitPlace);
                engine().log.write("Go wait...._3");
            }
        }
        Give_Count_Not_Match = 0;
    } else {
        // Every mismatch asks for the next move; only one at the bed it was heading for counts as
        // a miss. Counted at a bed passed on the way too, a row of such beds between the helper
        // and its target would empty its hands before it ever got there, again and again.
        if (HeadsFor(P_Customer)) {
            ++Give_Count_Not_Match;
            if (Give_Count_Not_Match >= kMissesBeforeClearing) ClearHelperHands();
        }
        Helper_Next_Movement_Check();
    }
    RestackCarried(listTreatments, currentTreatmentYPosition, treatmentYPositionIncreaseRate);
}

bool Controller_AI_Helper::HeadsFor(const Controller_Customer& P_Customer) const {
    const Controller_HospitalBed* bed = P_Customer.hospitalBed.get();
    return bed && &bed->object() == customerMovePlace.get();
}

void Controller_AI_Helper::ClearHelperHands() {
    if (GameObject* carry = carryParent.get())
        for (GameObject* child : carry->children())
            if (child->getComponent<Controller_Treatment>()) scene().destroy(*child);
    currentTreatmentYPosition = kFirstCarriedItemY;
    listTreatments.clear();
    SetAnim(anim::kIsCarrying, false);
}

}  // namespace wr::game
