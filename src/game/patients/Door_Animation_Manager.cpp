/*
 * Counts patients in the door's trigger volume through enter and exit events filtered by layer,
 * and plays a clip only when IS_DoorOpen flips, so a second arrival does not restart the opening.
 */
#include "game/patients/Door_Animation_Manager.h"

#include "game/core/Manager_Game.h"
#include "game/patients/patients_types.h"
#include "platform/anim/clip_player.h"
#include "platform/physics/collider.h"

namespace wr::game {

bool Door_Animation_Manager::isPatient(const Collider& other) const {
    return Manager_Game::Instance && other.object().layer() == Manager_Game::Instance->Layers.Customer;
}

void Door_Animation_Manager::play(const char* clip) {
    if (auto* clips = getComponent<ClipPlayer>()) clips->Play(clip);
}

void Door_Animation_Manager::onTriggerEnter(Collider& other) {
    if (!isPatient(other)) return;
    if (!IS_DoorOpen) {
        IS_DoorOpen = true;
        play("Main_door_open_anim");
    }
    ++Cust_Count;
}

void Door_Animation_Manager::onTriggerExit(Collider& other) {
    if (!isPatient(other)) return;
    --Cust_Count;
    // With two patients inside, the first exit leaves the count at 1 and the door open; the second
    // brings it to 0 and closes it.
    if (Cust_Count <= 0 && IS_DoorOpen) {
        IS_DoorOpen = false;
        play("Main_door_close_anim");
    }
}

void describe(TypeBuilder<Door_Animation_Manager>& type) {
    using D = Door_Animation_Manager;
    type.field("IS_DoorOpen", &D::IS_DoorOpen).shown<int>("Cust_Count", [](const D& d) { return d.custCount(); });
}

}  // namespace wr::game
