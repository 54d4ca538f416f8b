// The patient's looks and needs: chosen at its first frame, changed at its treatment.
#include "game/beds/Controller_HospitalBed.h"
#include "game/core/prefs_keys.h"
#include "game/core/ui_helpers.h"
#include "game/patients/Controller_Customer.h"
#include "game/patients/Random_Customer.h"
#include "game/patients/treated_rest.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"

namespace wr::game {

namespace {
/// Every patient past this many since the last emergency is one.
constexpr int kEmergencyEvery = 5;
/// Every patient past this many since the last VIP is one (unless it is an emergency).
constexpr int kVipEvery = 8;

void showAll(const std::vector<ObjectRef>& objects, bool shown) {
    for (const ObjectRef& o : objects) setShown(o, shown);
}
void showEntry(const std::vector<ObjectRef>& objects, int index) {
    if (index >= 0 && index < static_cast<int>(objects.size())) setShown(objects[index], true);
}
}  // namespace

void Controller_Customer::LookSteps() {
    setShown(_RedFace_Obj, true);
    PrefsStore& prefs = engine().prefs;
    prefs.setInt(keys::PatientTypeEmergency, saturatingAdd(prefs.getInt(keys::PatientTypeEmergency), 1));
    prefs.setInt(keys::PatientTypeVip, saturatingAdd(prefs.getInt(keys::PatientTypeVip), 1));
    if (prefs.getInt(keys::PatientTypeEmergency) > kEmergencyEvery) {
        prefs.setInt(keys::PatientTypeEmergency, 0);
        setShown(Emergency_Obj, true);
    } else if (prefs.getInt(keys::PatientTypeVip) > kVipEvery) {
        prefs.setInt(keys::PatientTypeVip, 0);
        showAll(Vip_Obj, true);
        if (Random_Customer* looks = VIP_Script.get()) looks->START_VIP_MAN();
    }
    SetTreatmentType();
}

void Controller_Customer::SetTreatmentType() {
    int r = engine().random.range(0, 2);
    const PrefsStore& prefs = engine().prefs;
    // Syrups only once the tutorial is over and the wax treatment is bought.
    if (prefs.getInt(keys::GameInfoTutorial) < keys::kTutorialFinished || prefs.getInt(keys::BuyWaxTreatment) == 0)
        r = 0;
    customerNeededTreatmentType = static_cast<ETreatmentType>(r);
    Default_Hair_id = VIP_Script ? VIP_Script->RR : 0;
    if (customerNeededTreatmentType == ETreatmentType::PILL) {
        showAll(Default_Hair_Obj, false);
        showEntry(Default_Hair_Obj, Default_Hair_id);
        showAll(Clean_Hair_Obj, false);
        showAll(Clean_wax_Obj, false);
    } else {
        showAll(Clean_Hair_Obj, false);
        showEntry(Clean_Hair_Obj, Default_Hair_id);
        showAll(Default_Hair_Obj, false);
        showAll(Clean_wax_Obj, false);
        showEntry(Clean_wax_Obj, Default_Hair_id);
    }
}

void Controller_Customer::TreatCustomer() {
    if (IS_OneTime) return;  // a patient is treated once
    IS_OneTime = true;
    Controller_HospitalBed* bed = hospitalBed.get();
    if (bed && bed->ImageTreatment) bed->ImageTreatment->object().setActive(false);
    currentCustomerStatus = ECustomerStatus::WAIT_2;
    // A treatment by the helper is silent: only the player's own hand-over sounds.
    if (!(bed && bed->Helper_IS_Empty_Treat_Target))
        if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_Item_Collect_Sound();
    setShown(_RedFace_Obj, false);
    setShown(Emergency_Obj, false);
    int effect = 0;
    if (customerNeededTreatmentType == ETreatmentType::PILL) {
        showAll(Clean_Hair_Obj, false);
        showEntry(Clean_Hair_Obj, Default_Hair_id);
        showAll(Default_Hair_Obj, false);
        effect = 1;
    } else {
        showAll(Clean_wax_Obj, false);
        effect = 2;
    }
    if (bed) bed->Treat_Start_Effect(effect);
    // The rest is fixed now: a skill bought while the patient lies does not shorten it.
    const bool byHelper = bed && bed->Helper_IS_Empty_Treat_Target;
    StartRoutine(Wait_For_Player_Exit(TreatedRestSeconds(engine().prefs.getFloat(keys::PlayerSkill), byHelper)),
                 "Wait_For_Player_Exit");
}

}  // namespace wr::game
