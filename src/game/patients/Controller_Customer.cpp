#include "game/patients/Controller_Customer.h"

#include "game/beds/Controller_HospitalBed.h"
#include "game/hotspots/Timer.h"
#include "game/patients/Random_Customer.h"
#include "game/player/Controller_Player.h"
#include "platform/physics/collider.h"

namespace wr::game {

void Controller_Customer::onCreate() {}
void Controller_Customer::onStart() {}
void Controller_Customer::onPhysics() {}
void Controller_Customer::SetTreatmentType() {}
void Controller_Customer::TreatCustomer() {}
void Controller_Customer::SetHospitalBed(Controller_HospitalBed* P_HospitalBed) { hospitalBed = P_HospitalBed; }
void Controller_Customer::GoToExitPlace(GameObject* P_ExitPlace) { customerMovePlace = P_ExitPlace; }
bool Controller_Customer::HasArrived(float) const { return false; }

}  // namespace wr::game
