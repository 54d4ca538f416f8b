/*
 * Picks one body object per patient and keeps its index in RR, which
 * Controller_Customer::SetTreatmentType reads to choose the matching hair and wax.
 */
#include "game/patients/Random_Customer.h"

#include "game/patients/patients_types.h"
#include "platform/engine/engine.h"

namespace wr::game {

void Random_Customer::onEnable() {
    // The last look is the VIP body: a plain patient never gets it.
    const int looks = static_cast<int>(All_Cust_Obj.size());
    // The upper bound is exclusive: four looks draw 0 to 2 and leave 3 for START_VIP_MAN. A single
    // look serves both.
    RR = looks > 1 ? engine().random.range(0, looks - 1) : 0;
    showOnly(RR);
}

void Random_Customer::START_VIP_MAN() {
    const int looks = static_cast<int>(All_Cust_Obj.size());
    if (looks == 0) return;
    RR = looks - 1;
    showOnly(RR);
}

void Random_Customer::showOnly(int index) {
    for (std::size_t i = 0; i < All_Cust_Obj.size(); ++i)
        if (GameObject* o = All_Cust_Obj[i].get()) o->setActive(static_cast<int>(i) == index);
}

void describe(TypeBuilder<Random_Customer>& type) {
    type.field("All_Cust_Obj", &Random_Customer::All_Cust_Obj).field("RR", &Random_Customer::RR);
}

}  // namespace wr::game
