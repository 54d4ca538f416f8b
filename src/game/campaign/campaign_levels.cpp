/*
 * Turns a hospital's number into its level and store file names; any number below 2 gives the
 * first hospital's.
 */
#include "game/campaign/campaign_levels.h"

namespace wr::game {

std::string HospitalLevelFile(int hospital) {
    return hospital <= 1 ? "hospital.json" : "hospital_" + std::to_string(hospital) + ".json";
}

std::string HospitalStoreFile(int hospital) {
    return hospital <= 1 ? "prefs.json" : "prefs-hospital-" + std::to_string(hospital) + ".json";
}

std::string HospitalLevelPath(const std::string& firstLevelPath, int hospital) {
    // For hospital 2, levels/hospital.json becomes levels/hospital_2.json; a path without a slash
    // gives the bare file name.
    const auto slash = firstLevelPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : firstLevelPath.substr(0, slash + 1);
    return folder + HospitalLevelFile(hospital);
}

}  // namespace wr::game
