#include "game/patients/patients_types.h"

#include "game/beds/Controller_HospitalBed.h"
#include "game/hotspots/Timer.h"
#include "game/patients/Controller_Customer.h"
#include "game/patients/Door_Animation_Manager.h"
#include "game/patients/Manager_Customers.h"
#include "game/patients/Random_Customer.h"
#include "game/player/Controller_Player.h"
#include "platform/physics/collider.h"

namespace wr::game {

void registerPatientTypes(ComponentRegistry& r, UiSystem&) {
    using C = Controller_Customer;
    r.add<C>("Controller_Customer")
        .field("currentCustomerStatus", &C::currentCustomerStatus)
        .field("customerNeededTreatmentType", &C::customerNeededTreatmentType)
        .field("origin", &C::origin)
        .field("direction", &C::direction)
        .field("sphereRadius", &C::sphereRadius, kFieldNotNegative)
        .field("timer", &C::timer, kFieldRequired)
        .field("animator", &C::animator, kFieldRequired)
        .field("player", &C::player)
        .field("hospitalBed", &C::hospitalBed)
        .field("customerMovePlace", &C::customerMovePlace)
        .field("customerMovePlace_CASH", &C::customerMovePlace_CASH)
        .field("navAgent", &C::navAgent)
        .field("Vip_Obj", &C::Vip_Obj)
        .field("_RedFace_Obj", &C::_RedFace_Obj)
        .field("Emergency_Obj", &C::Emergency_Obj)
        .field("VIP_Script", &C::VIP_Script, kFieldRequired)
        .field("Default_Hair_Obj", &C::Default_Hair_Obj)
        .field("Clean_Hair_Obj", &C::Clean_Hair_Obj)
        .field("Clean_wax_Obj", &C::Clean_wax_Obj)
        .field("TEMP_WAIT", &C::TEMP_WAIT)
        .field("Call_OneTime", &C::Call_OneTime)
        .field("TEMP_WAIT_2", &C::TEMP_WAIT_2)
        .field("Call_OneTime_2", &C::Call_OneTime_2)
        .field("TEMP_WAIT_3", &C::TEMP_WAIT_3)
        .field("Call_OneTime_3", &C::Call_OneTime_3)
        .field("Money_Pay_Effect", &C::Money_Pay_Effect)
        .field("_TEMP_Target", &C::_TEMP_Target)
        .field("Default_Hair_id", &C::Default_Hair_id)
        .field("_IS_SEAT_DONE", &C::_IS_SEAT_DONE)
        .field("HLPR_CALL_Delay", &C::HLPR_CALL_Delay)
        .field("hitColliders", &C::hitColliders)
        .field("IS_OneTime", &C::IS_OneTime);

    r.add<Random_Customer>("Random_Customer")
        .field("All_Cust_Obj", &Random_Customer::All_Cust_Obj)
        .field("RR", &Random_Customer::RR);

    using M = Manager_Customers;
    r.add<M>("Manager_Customers")
        .field("PrefabCustomer", &M::PrefabCustomer)
        .field("CustomersParent", &M::CustomersParent)
        .field("ListCustomer", &M::ListCustomer)
        .field("CustomerWaitPlace", &M::CustomerWaitPlace)
        .field("CustomerExitPlace", &M::CustomerExitPlace)
        .field("CustomerCASHPlace", &M::CustomerCASHPlace)
        .shown<int>("_TEMP_Target", [](const M& m) { return m.tempTarget(); });

    using D = Door_Animation_Manager;
    r.add<D>("Door_Animation_Manager")
        .field("IS_DoorOpen", &D::IS_DoorOpen)
        .shown<int>("Cust_Count", [](const D& d) { return d.custCount(); });
}

}  // namespace wr::game
