#include "game/helper/Controller_AI_Helper.h"

#include "game/beds/Controller_Treatment.h"
#include "game/core/Manager_Game.h"

namespace wr::game {

void Controller_AI_Helper::PickTreatment(Controller_Treatment& P_Treatment) {
    const Manager_Game* game = Manager_Game::Instance;
    if (!game || static_cast<int>(listTreatments.size()) >= game->AI_Helper_Hand_ITEM_LIMIT) return;
    listTreatments.emplace_back(&P_Treatment);
    PutOnCarryStack(P_Treatment.object(), carryParent.get(), currentTreatmentYPosition, treatmentYPositionIncreaseRate);
    // The carrying pose and the pick effect come with the helper's animator and effect fields.
}

void Controller_AI_Helper::Helper_Next_Movement_Check() {
    // Only counted until the helper learns to choose between the waiting place, dispensers and beds.
    ++nextMovementChecks_;
}

}  // namespace wr::game
