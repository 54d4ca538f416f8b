#pragma once
// The hired helper, so far only what a dispenser deals with: its carry stack, where it is
// sent and its status. Walking and treating come with the helper's own round.
#include <vector>

#include "game/helper/EHelperStatus.h"
#include "game/player/carry_stack.h"
#include "platform/core/ref.h"

namespace wr::game {

class Controller_Treatment;

class Controller_AI_Helper : public Component {
public:
    EHelperStatus currentHelperStatus = EHelperStatus::WALKING_TO_WAITING_PLACE;
    ObjectRef carryParent;  ///< carried items become its children
    std::vector<Ref<Controller_Treatment>> listTreatments;  ///< bottom of the column first
    ObjectRef customerMovePlace;  ///< the current destination

    /// Takes an item onto the column unless it already carries AI_Helper_Hand_ITEM_LIMIT items.
    void PickTreatment(Controller_Treatment& P_Treatment);
    /// Chooses where to walk next.
    void Helper_Next_Movement_Check();

    /// How often a next move was asked for.
    int nextMovementChecks() const { return nextMovementChecks_; }
    float currentTreatmentY() const { return currentTreatmentYPosition; }
    float treatmentYStep() const { return treatmentYPositionIncreaseRate; }

private:
    float currentTreatmentYPosition = kFirstCarriedItemY;
    float treatmentYPositionIncreaseRate = kCarriedItemStep;
    int nextMovementChecks_ = 0;
};

}  // namespace wr::game
