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

/// The largest hospital (content/levels/hospital_3.json) bought whole: its 20 bed pads, both
/// wings and every hire.
inline constexpr const char* kLargestHospitalLevel = WR_SOURCE_DIR "/content/levels/hospital_3.json";
inline constexpr int kLargestHospitalBeds = 22;
inline constexpr const char* kLargestHospitalPrefs = R"({"format": 1, "int": {"FirstTime_Default_Value_SET": 100,
    "PLAYER_Hand_ITEM_LIMIT": 4, "GAME_INFO_TUTORIAL": 4, "TOTAL_GAME_MONEY": 5000, "UNLOCK_BED1": 1,
    "UNLOCK_BED2": 1, "UNLOCK_BED3": 1, "UNLOCK_BED4": 1, "UNLOCK_BED5": 1, "UNLOCK_BED6": 1, "UNLOCK_BED7": 1,
    "UNLOCK_BED8": 1, "UNLOCK_BED9": 1, "UNLOCK_BED10": 1, "UNLOCK_BED11": 1, "UNLOCK_BED12": 1, "UNLOCK_BED13": 1,
    "UNLOCK_BED14": 1, "UNLOCK_BED15": 1, "UNLOCK_BED16": 1, "UNLOCK_BED17": 1, "UNLOCK_BED18": 1, "UNLOCK_BED19": 1,
    "UNLOCK_BED20": 1, "UNLOCK_AREA1": 1, "UNLOCK_AREA2": 1, "BUY_WAX_TREATMENT": 1, "BUY_CASHIER_HELP": 1,
    "BUY_HELPER_ASSI": 1}, "float": {"VIBRATION": 1}})";

/// A hospital reached by moving on, as it starts: a first run's values with the tutorial done.
inline constexpr const char* kNewHospitalPrefs = R"({"format": 1, "int": {"FirstTime_Default_Value_SET": 100,
    "UPGRADE_Default_Value_SET_NEW_1": 100, "S_M_V_DEFAULT_ValueSET": 100, "GAME_INFO_TUTORIAL": 4,
    "PLAYER_Hand_ITEM_LIMIT": 4, "PLAYER_Hand_ITEM_LIMIT_SLOT": 0, "PLAYER_MOVE_SPEED_SLOT": 0,
    "PLAYER_BUFFER_SPEED_SLOT": 0, "PLAYER_SKILL_SLOT": 0, "PATIENT_TYPE_EMERGENCY": 1, "PATIENT_TYPE_VIP": 1,
    "TOTAL_GAME_MONEY": 50}, "float": {"PLAYER_MOVE_SPEED": 7.0, "PLAYER_MOVE_SPEED_MIN": 7.0,
    "PLAYER_MOVE_SPEED_MAX": 9.0, "PLAYER_BUFFER_SPEED": 1.5, "PLAYER_BUFFER_SPEED_MIN": 1.5,
    "PLAYER_BUFFER_SPEED_MAX": 0.7, "PLAYER_SKILL": 40.0, "PLAYER_SKILL_MIN": 40.0, "PLAYER_SKILL_MAX": 100.0,
    "Sound_Volume": 1.0, "Music_Volume": 1.0, "VIBRATION": 1.0}})";

/// Empties `dir` and, when `prefs` is given, stores it there as the run's prefs.json.
inline void freshDataDir(const std::string& dir, const char* prefs) {
    std::filesystem::remove_all(dir);
    if (!prefs) return;
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/prefs.json") << prefs;
}

}  // namespace wr::bench
