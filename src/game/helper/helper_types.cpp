#include "game/helper/helper_types.h"

#include "game/beds/Controller_Treatment.h"
#include "game/helper/Controller_AI_Helper.h"

namespace wr::game {

void registerHelperTypes(ComponentRegistry& r, UiSystem&) {
    using H = Controller_AI_Helper;
    r.add<H>("Controller_AI_Helper")
        .field("currentHelperStatus", &H::currentHelperStatus)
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
