#pragma once
// The hospitals of the campaign, in order: each a level file beside the first and a store of its
// own beside prefs.json.
#include <string>

namespace wr::game {

inline constexpr int kHospitalCount = 3;

/// hospital.json, hospital_2.json, hospital_3.json.
std::string HospitalLevelFile(int hospital);
/// prefs.json for the first (old saves load unchanged), prefs-hospital-<n>.json after it.
std::string HospitalStoreFile(int hospital);
/// The level file of `hospital` in the folder of `firstLevelPath`.
std::string HospitalLevelPath(const std::string& firstLevelPath, int hospital);

}  // namespace wr::game
