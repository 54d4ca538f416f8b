/*
 * Creates patients from a template and aims each at an empty bed or at the waiting place. The
 * start step has the starting beds listed before it spawns the first patient, because
 * SpawnCustomer picks from the empty-bed list held by Manager_Upgrades. A cursor kept between
 * calls moves on one entry per bed given out, and ListCustomer holds a reference to each new
 * patient until RemoveCustomer drops it.
 */
#include "game/patients/Manager_Customers.h"

#include <algorithm>

#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_Game.h"
#include "game/core/template_copies.h"
#include "game/patients/patients_types.h"
#include "platform/engine/engine.h"

namespace wr::game {

void Manager_Customers::onStart() {
    ListCustomer.clear();
    // The first patient must see the starting beds, whichever manager starts first.
    if (Manager_Game* game = Manager_Game::Instance)
        if (Manager_Upgrades* beds = game->ManagerUpgrades.get()) beds->ListStartingBeds();
    SpawnCustomer();
}

Controller_Customer* Manager_Customers::SpawnCustomer() {
    Controller_Customer* patient = copyWith<Controller_Customer>(*this, PrefabCustomer, CustomersParent.get(), "patient");
    if (!patient) return nullptr;
    if (Manager_Game* game = Manager_Game::Instance) {
        Manager_Upgrades* beds = game->ManagerUpgrades.get();
        const auto* empty = beds ? &beds->ListEmptyHospitalBeds : nullptr;
        if (!empty || empty->empty()) {
            patient->customerMovePlace = CustomerWaitPlace;
        } else {
            // The cursor outlives the call while the list length may differ at the next one, so it
            // is checked before it indexes: with the cursor at 2 and one empty bed, it restarts at
            // 0.
            if (_TEMP_Target >= static_cast<int>(empty->size())) _TEMP_Target = 0;
            const Controller_HospitalBed* bed = (*empty)[_TEMP_Target].get();
            patient->customerMovePlace = bed ? ObjectRef(&bed->object()) : ObjectRef();
            ++_TEMP_Target;
        }
    }
    ListCustomer.emplace_back(patient);
    return patient;
}

void Manager_Customers::RemoveCustomer(const Controller_Customer& customer) {
    // Matches by address, so a patient that is not on the list leaves it unchanged.
    ListCustomer.erase(std::remove_if(ListCustomer.begin(), ListCustomer.end(),
                                      [&customer](const auto& r) { return r.get() == &customer; }),
                       ListCustomer.end());
}

void describe(TypeBuilder<Manager_Customers>& type) {
    using M = Manager_Customers;
    type.field("PrefabCustomer", &M::PrefabCustomer)
        .field("CustomersParent", &M::CustomersParent)
        .field("ListCustomer", &M::ListCustomer)
        .field("CustomerWaitPlace", &M::CustomerWaitPlace)
        .field("CustomerExitPlace", &M::CustomerExitPlace)
        .field("CustomerCASHPlace", &M::CustomerCASHPlace)
        .shown<int>("_TEMP_Target", [](const M& m) { return m.tempTarget(); });
}

}  // namespace wr::game
