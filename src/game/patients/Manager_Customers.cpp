#include "game/patients/Manager_Customers.h"

namespace wr::game {

void Manager_Customers::onStart() {}
Controller_Customer* Manager_Customers::SpawnCustomer() { return nullptr; }
void Manager_Customers::RemoveCustomer(const Controller_Customer&) {}

}  // namespace wr::game
