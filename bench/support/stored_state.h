#pragma once
// Stored states a bench can start the real level from, written as the game writes prefs.json.
#include <filesystem>
#include <fstream>
#include <string>

namespace wr::bench {

/// A returning player who bought every bed, the east wing, the wax room, the cashier and the helper.
inline constexpr const char* kFullHospitalPrefs = R"({"format": 1, "int": {"FirstTime_Default_Value_SET": 100,
    "PLAYER_Hand_ITEM_LIMIT": 4, "GAME_INFO_TUTORIAL": 4, "TOTAL_GAME_MONEY": 5000, "UNLOCK_BED1": 1,
    "UNLOCK_BED2": 1, "UNLOCK_BED3": 1, "UNLOCK_BED4": 1, "UNLOCK_BED5": 1, "UNLOCK_BED6": 1, "UNLOCK_BED7": 1,
    "UNLOCK_BED8": 1, "UNLOCK_AREA1": 1, "UNLOCK_BED9": 1, "UNLOCK_BED10": 1, "BUY_WAX_TREATMENT": 1,
    "BUY_CASHIER_HELP": 1, "BUY_HELPER_ASSI": 1}, "float": {"VIBRATION": 1}})";

/// Empties `dir` and, when `prefs` is given, stores it there as the run's prefs.json.
inline void freshDataDir(const std::string& dir, const char* prefs) {
    std::filesystem::remove_all(dir);
    if (!prefs) return;
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/prefs.json") << prefs;
}

}  // namespace wr::bench
