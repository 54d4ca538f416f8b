#pragma once
// A hospital bed: seats the first walking patient that comes into its sphere while it is empty,
// shows the needed treatment on its sign and moves itself between the bed lists.
#include <string>
#include <vector>

#include "game/beds/ETreatmentType.h"
#include "platform/core/ref.h"
#include "platform/math/vec3.h"
#include "platform/ui/image.h"

namespace wr {
class Collider;
}

namespace wr::game {

class Controller_Customer;
class Manager_Upgrades;

class Controller_HospitalBed : public Component {
public:
    Controller_HospitalBed() : Component(kPhysicsStep) {}

    ObjectRef customerSleepParent;
    Ref<Image> ImageTreatment;
    std::string ImageTreatmentPill;   ///< sprite name
    std::string ImageTreatmentSyrup;  ///< sprite name
    bool isBedFull = false;
    bool Helper_IS_Empty_Treat_Target = false;
    Vec3 origin{};     ///< sensing centre offset from the bed, world axes
    Vec3 direction{};  ///< the bed's forward, refreshed every physics step
    float sphereRadius = 1.0f;
    Vec3 CustomerExitLocation{};  ///< offset from the bed where a treated patient is set down
    ObjectRef Particle_Effect;
    std::vector<ObjectRef> All_Char_obj;
    ObjectRef Circle_effect_Obj;
    ObjectRef Hair_Treat_Efect;
    ObjectRef Wax_Treat_Effect;

    void Customer_Auto_Sit(Controller_Customer& P_Customer, Controller_HospitalBed& P_HospitalBed);
    void AddHospitalBedToFullList();
    void AddHospitalBedEmptyList();
    void ShowCustomerTreatment(ETreatmentType P_TreatmentType);
    /// Shows chair variant `chai_id` only; an empty variant list leaves the look alone.
    void Selected_Chair_Open(int chai_id);
    /// 1 shows the hair effect, 2 the wax effect; any other value nothing.
    void Treat_Start_Effect(int val);

    const Ref<Manager_Upgrades>& managerUpgrades() const { return ManagerUpgrades; }

    void onStart() override;
    void onPhysics() override;

private:
    Routine Wait_for_seat_Animation(Ref<Controller_Customer> patient, Ref<Controller_HospitalBed> bed);
    Routine Wait_For_Info_Delay_1();

    Ref<Manager_Upgrades> ManagerUpgrades;
    int customerLayer_ = -1;
    std::vector<Collider*> found_;  // query scratch, kept to avoid a per-step allocation
};

}  // namespace wr::game
