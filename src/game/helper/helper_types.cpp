#include "game/helper/helper_types.h"

#include "game/beds/Controller_Treatment.h"
#include "game/helper/Controller_AI_Helper.h"

namespace wr::game {

void registerHelperTypes(ComponentRegistry& r, UiSystem&) {
    using H = Controller_AI_Helper;
    r.add<H>("Controller_AI_Helper")
        .field("currentHelperStatus", &H::currentHelperStatus)
        .field("carryParent", &H::carryParent)
        .field("listTreatments", &H::listTreatments)
        .field("customerMovePlace", &H::customerMovePlace)
        .shown<float>("currentTreatmentYPosition", [](const H& h) { return h.currentTreatmentY(); })
        .shown<float>("treatmentYPositionIncreaseRate", [](const H& h) { return h.treatmentYStep(); });
}

}  // namespace wr::game
