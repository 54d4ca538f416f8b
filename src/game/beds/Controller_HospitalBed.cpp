#include "game/beds/Controller_HospitalBed.h"

#include "game/patients/Controller_Customer.h"

namespace wr::game {

void Controller_HospitalBed::onStart() {}
void Controller_HospitalBed::onPhysics() {}
void Controller_HospitalBed::Customer_Auto_Sit(Controller_Customer&, Controller_HospitalBed&) {}
void Controller_HospitalBed::AddHospitalBedToFullList() {}
void Controller_HospitalBed::AddHospitalBedEmptyList() {}
void Controller_HospitalBed::ShowCustomerTreatment(ETreatmentType) {}
void Controller_HospitalBed::Selected_Chair_Open(int) {}
void Controller_HospitalBed::Treat_Start_Effect(int) {}
Routine Controller_HospitalBed::Wait_for_seat_Animation(Ref<Controller_Customer>, Ref<Controller_HospitalBed>) { co_return; }
Routine Controller_HospitalBed::Wait_For_Info_Delay_1() { co_return; }

}  // namespace wr::game
