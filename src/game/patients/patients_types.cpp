/*
 * Enters the four patient component types into the registry under their class names; the includes
 * supply the full class definitions that patients_types.h only forward-declares.
 */
#include "game/patients/patients_types.h"

#include "game/patients/Controller_Customer.h"
#include "game/patients/Door_Animation_Manager.h"
#include "game/patients/Manager_Customers.h"
#include "game/patients/Random_Customer.h"

namespace wr::game {

void registerPatientTypes(ComponentRegistry& r, UiSystem&) {
    addType<Controller_Customer>(r, "Controller_Customer");
    addType<Random_Customer>(r, "Random_Customer");
    addType<Manager_Customers>(r, "Manager_Customers");
    addType<Door_Animation_Manager>(r, "Door_Animation_Manager");
}

}  // namespace wr::game
