#include "game/beds/Controller_HospitalBed.h"
#include "game/beds/Controller_Treatment.h"
#include "game/patients/Controller_Customer.h"
#include "game/player/Controller_Player.h"

namespace wr::game {

void Controller_Player::PickTreatment(Controller_Treatment&) {}
void Controller_Player::GiveMedicine(Controller_Customer&) {}
void Controller_Player::RemoveTreatment(Controller_Treatment&) {}
void Controller_Player::PickCustomer(Controller_Customer&) {}
Controller_Customer* Controller_Player::LastCustomer() const { return nullptr; }
void Controller_Player::DropToBed(Controller_Customer&, Controller_HospitalBed&) {}
void Controller_Player::DeleteCustomer(Controller_Customer&) {}
void Controller_Player::ClearPlayerHands() {}
void Controller_Player::AddCurrency(int) {}
void Controller_Player::SetCarrying(bool) {}
void Controller_Player::PlayCollectEffect() {}
Routine Controller_Player::Wait_For_Next_Info2() { co_return; }
Routine Controller_Player::Wait_For_Next_Info3() { co_return; }

}  // namespace wr::game
