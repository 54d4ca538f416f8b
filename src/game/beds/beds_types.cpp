#include "game/beds/beds_types.h"

#include "game/beds/Controller_HospitalBed.h"
#include "game/beds/Controller_Treatment.h"
#include "game/beds/Manager_Treatments.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/beds/SO_Treatment.h"
#include "game/beds/SO_Upgrade.h"

namespace wr::game {

void registerBedTypes(ComponentRegistry& r, UiSystem&) {
    r.add<SO_Treatment>("SO_Treatment").field("TreatmentType", &SO_Treatment::TreatmentType);
    r.add<SO_Upgrade>("SO_Upgrade").field("UpgradeType", &SO_Upgrade::UpgradeType);
    r.add<Controller_Treatment>("Controller_Treatment")
        .field("treatmentProperties", &Controller_Treatment::treatmentProperties, kFieldRequired);
    r.add<Manager_Treatments>("Manager_Treatments")
        .field("PrefabPill", &Manager_Treatments::PrefabPill)
        .field("PrefabSyrup", &Manager_Treatments::PrefabSyrup);

    using B = Controller_HospitalBed;
    r.add<B>("Controller_HospitalBed")
        .field("customerSleepParent", &B::customerSleepParent)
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

    using U = Manager_Upgrades;
    r.add<U>("Manager_Upgrades")
        .shown<float>("BedYPosition", [](const U&) { return U::BedYPosition; })
        .field("PrefabHospitalBed", &U::PrefabHospitalBed)
        .field("BedParent", &U::BedParent)
        .field("ListHospitalBeds", &U::ListHospitalBeds)
        .field("ListFullHospitalBeds", &U::ListFullHospitalBeds)
        .field("ListEmptyHospitalBeds", &U::ListEmptyHospitalBeds)
        .field("PlayerResetOffset_Y", &U::PlayerResetOffset_Y)
        .shown<int>("AvailableHospitalBedCount", [](const U& u) { return u.AvailableHospitalBedCount(); });
}

}  // namespace wr::game
