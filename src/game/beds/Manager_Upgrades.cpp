/*
 * Creates beds on purchase pads and keeps the lists of empty and full beds. Beds already under
 * BedParent are listed once at the start; later ones are added as CreateHospitalBed makes them. A
 * purchase also moves the player clear, hands over a carried patient, may spawn a customer and
 * finally removes the pad.
 */
#include "game/beds/Manager_Upgrades.h"

#include "game/beds/beds_types.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/core/template_copies.h"
#include "game/core/vibration.h"
#include "game/patients/Manager_Customers.h"
#include "game/player/Controller_Player.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/engine/engine.h"

namespace wr::game {

void Manager_Upgrades::onStart() { ListStartingBeds(); }

void Manager_Upgrades::ListStartingBeds() {
    if (startingBedsListed_) return;
    // Later calls must not get past this flag, or occupied beds would be listed as empty again. It
    // is set even when BedParent is missing.
    startingBedsListed_ = true;
    ListEmptyHospitalBeds.clear();
    ListFullHospitalBeds.clear();
    if (GameObject* parent = BedParent.get())
        for (GameObject* child : parent->children())
            if (auto* bed = child->getComponent<Controller_HospitalBed>()) ListEmptyHospitalBeds.emplace_back(bed);
}

namespace {
// Bed identifiers whose pads show the second chair variant.
int chairVariant(int bedId) {
    switch (bedId) {
        case 1: case 5: case 6: case 9: case 10: return 1;
        default: return 0;
    }
}
}  // namespace

Controller_HospitalBed* Manager_Upgrades::CreateHospitalBed(GameObject& P_Hotspot, int val, Vec3 rot, int Bed_ID) {
    const Vec3 padPosition = P_Hotspot.position();
    Controller_HospitalBed* bed = copyWith<Controller_HospitalBed>(*this, PrefabHospitalBed, BedParent.get(), "bed");
    // Returning here leaves the pad in place and the player unmoved.
    if (!bed) return nullptr;
    GameObject* copy = &bed->object();
    copy->setPosition({padPosition.x, BedYPosition, padPosition.z});
    copy->setEulerAngles(rot);
    ListEmptyHospitalBeds.emplace_back(bed);
    bed->Selected_Chair_Open(chairVariant(Bed_ID));

    Manager_Game* game = Manager_Game::Instance;
    Controller_Player* player = game ? game->Player.get() : nullptr;
    // A restored bed skips the move, sound and pulse, but the patient drop, the spawn check and
    // the pad's removal below still run.
    if (val != 5) {
        if (player) {
            CharacterMover* mover = player->characterMover.get();
            if (mover) mover->setEnabled(false);
            // The height adds up from three parts: BedYPosition 1.1, the exit offset's y and
            // PlayerResetOffset_Y.
            player->object().setPosition(copy->position() + bed->CustomerExitLocation +
                                         Vec3{0.0f, PlayerResetOffset_Y, 0.0f});
            // Switched on whatever its state was before the move.
            if (mover) mover->setEnabled(true);
        }
        if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_Unlock_New_Item_Sound();
        Vibrate_Call();
    }
    if (player)
        if (Controller_Customer* carried = player->LastCustomer()) {
            engine().log.write("why");
            player->DropToBed(*carried, *bed);
            bed->isBedFull = true;
        }
    if (game)
        if (Manager_Customers* customers = game->ManagerCustomers.get())
            if (static_cast<int>(customers->ListCustomer.size()) < game->Max_Patient_Limit) customers->SpawnCustomer();
    // Comes last because the pad is the caller's object; P_Hotspot must not be used after this
    // call.
    scene().destroy(P_Hotspot);
    return bed;
}

void Manager_Upgrades::Vibrate_Call() {
    VibrateIfAllowed(engine(), PulseKind::Success);
}

void describe(TypeBuilder<Manager_Upgrades>& type) {
    using U = Manager_Upgrades;
    type.shown<float>("BedYPosition", [](const U&) { return U::BedYPosition; })
        .field("PrefabHospitalBed", &U::PrefabHospitalBed)
        .field("BedParent", &U::BedParent)
        .field("ListHospitalBeds", &U::ListHospitalBeds)
        .field("ListFullHospitalBeds", &U::ListFullHospitalBeds)
        .field("ListEmptyHospitalBeds", &U::ListEmptyHospitalBeds)
        .field("PlayerResetOffset_Y", &U::PlayerResetOffset_Y)
        .shown<int>("AvailableHospitalBedCount", [](const U& u) { return u.AvailableHospitalBedCount(); });
}

}  // namespace wr::game
