#include "game/beds/Manager_Upgrades.h"

namespace wr::game {

void Manager_Upgrades::onStart() {}

Controller_HospitalBed* Manager_Upgrades::CreateHospitalBed(GameObject&, int, Vec3, int) { return nullptr; }

void Manager_Upgrades::Vibrate_Call() {}

}  // namespace wr::game
