#pragma once
#include <vector>

#include "game/beds/Controller_HospitalBed.h"
#include "platform/core/scene.h"

namespace wr::game {

/// Bed factory and the lists of empty and full beds, each in order of arrival.
class Manager_Upgrades : public Component {
public:
    static constexpr float BedYPosition = 1.1f;  ///< world height of created beds
    TemplateRef PrefabHospitalBed;
    ObjectRef BedParent;
    std::vector<Ref<Controller_HospitalBed>> ListHospitalBeds;
    std::vector<Ref<Controller_HospitalBed>> ListFullHospitalBeds;
    std::vector<Ref<Controller_HospitalBed>> ListEmptyHospitalBeds;
    float PlayerResetOffset_Y = 0.0f;

    /// Count of ListEmptyHospitalBeds.
    int AvailableHospitalBedCount() const { return static_cast<int>(ListEmptyHospitalBeds.size()); }

    /// A bed where the pad stands; `val` 5 restores a bed bought earlier (no move, sound or pulse).
    /// Returns the new bed, or null when the template cannot be copied.
    Controller_HospitalBed* CreateHospitalBed(GameObject& P_Hotspot, int val, Vec3 rot, int Bed_ID);

    /// Lists the beds under BedParent as empty, once; the spawner calls it too, so the first
    /// patient finds the starting beds whichever first-frame step runs first.
    void ListStartingBeds();

    void onStart() override;

private:
    void Vibrate_Call();

    bool startingBedsListed_ = false;
};

}  // namespace wr::game
