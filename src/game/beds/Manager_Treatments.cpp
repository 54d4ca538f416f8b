/*
 * Copies the template that matches a treatment kind into the scene, leaving placement and
 * parenting to the caller.
 */
#include "game/beds/Manager_Treatments.h"

#include "game/beds/beds_types.h"
#include "platform/engine/engine.h"

namespace wr::game {

GameObject* Manager_Treatments::CreateTreatment(ETreatmentType P_TreatmentType) {
    // Stays null for a value outside the enum, such as 2, so nothing is instantiated for it.
    const TemplateRef* tpl = nullptr;
    switch (P_TreatmentType) {
        case ETreatmentType::PILL: tpl = &PrefabPill; break;
        case ETreatmentType::SYRUP: tpl = &PrefabSyrup; break;
    }
    if (!tpl) return nullptr;
    return scene().instantiate(*tpl, Vec3::zero(), Quat{});
}

void describe(TypeBuilder<Manager_Treatments>& type) {
    type.field("PrefabPill", &Manager_Treatments::PrefabPill).field("PrefabSyrup", &Manager_Treatments::PrefabSyrup);
}

}  // namespace wr::game
