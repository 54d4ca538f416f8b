#pragma once
#include "game/beds/ETreatmentType.h"
#include "platform/core/scene.h"

namespace wr::game {

/// Makes treatment items from the pill and syrup templates.
class Manager_Treatments : public Component {
public:
    TemplateRef PrefabPill;
    TemplateRef PrefabSyrup;

    /// A new unparented item of that kind at the world origin, or null for an unknown kind.
    GameObject* CreateTreatment(ETreatmentType P_TreatmentType);
};

}  // namespace wr::game
