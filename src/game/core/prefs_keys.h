#pragma once
// Every key the game keeps in the preference store.
#include <string>

namespace wr::game::keys {

inline constexpr const char* FirstTimeDefaults = "FirstTime_Default_Value_SET";
inline constexpr const char* TotalGameMoney = "TOTAL_GAME_MONEY";
inline constexpr const char* PlayerHandItemLimit = "PLAYER_Hand_ITEM_LIMIT";
inline constexpr const char* PlayerHandItemLimitSlot = "PLAYER_Hand_ITEM_LIMIT_SLOT";
inline constexpr const char* UpgradeDefaults = "UPGRADE_Default_Value_SET_NEW_1";
inline constexpr const char* PlayerMoveSpeed = "PLAYER_MOVE_SPEED";
inline constexpr const char* PlayerMoveSpeedMin = "PLAYER_MOVE_SPEED_MIN";
inline constexpr const char* PlayerMoveSpeedMax = "PLAYER_MOVE_SPEED_MAX";
inline constexpr const char* PlayerMoveSpeedSlot = "PLAYER_MOVE_SPEED_SLOT";
inline constexpr const char* PlayerBufferSpeed = "PLAYER_BUFFER_SPEED";
inline constexpr const char* PlayerBufferSpeedMin = "PLAYER_BUFFER_SPEED_MIN";
inline constexpr const char* PlayerBufferSpeedMax = "PLAYER_BUFFER_SPEED_MAX";
inline constexpr const char* PlayerBufferSpeedSlot = "PLAYER_BUFFER_SPEED_SLOT";
inline constexpr const char* PlayerSkill = "PLAYER_SKILL";
inline constexpr const char* PlayerSkillMin = "PLAYER_SKILL_MIN";
inline constexpr const char* PlayerSkillMax = "PLAYER_SKILL_MAX";
inline constexpr const char* PlayerSkillSlot = "PLAYER_SKILL_SLOT";
inline constexpr const char* GameInfoTutorial = "GAME_INFO_TUTORIAL";
inline constexpr const char* BuyCashierHelp = "BUY_CASHIER_HELP";
inline constexpr const char* BuyWaxTreatment = "BUY_WAX_TREATMENT";
inline constexpr const char* BuyHelperAssi = "BUY_HELPER_ASSI";
inline constexpr const char* PatientTypeEmergency = "PATIENT_TYPE_EMERGENCY";
inline constexpr const char* PatientTypeVip = "PATIENT_TYPE_VIP";
inline constexpr const char* UnlockBed = "UNLOCK_BED";    // followed by the pad number
inline constexpr const char* UnlockArea = "UNLOCK_AREA";  // followed by the pad number
/// UNLOCK_BED followed by the pad number (UNLOCK_BED3): 1 once that pad's bed is bought.
inline std::string UnlockBedKey(int padId) { return UnlockBed + std::to_string(padId); }
/// UNLOCK_AREA followed by the pad number (UNLOCK_AREA3): 1 once that pad's area is bought.
inline std::string UnlockAreaKey(int padId) { return UnlockArea + std::to_string(padId); }
/// The price still to pay on a pad paid in part, by the kind it sells and its number
/// (PAD_PRICE_LEFT_BED3, PAD_PRICE_LEFT_AREA1); missing or 0: nothing paid yet.
inline constexpr const char* PadPriceLeft = "PAD_PRICE_LEFT_";
inline std::string PadPriceLeftKey(const char* kind, int padId) { return PadPriceLeft + std::string(kind) + std::to_string(padId); }
inline constexpr const char* SettingsDefaults = "S_M_V_DEFAULT_ValueSET";
inline constexpr const char* SoundVolume = "Sound_Volume";
inline constexpr const char* MusicVolume = "Music_Volume";
inline constexpr const char* Vibration = "VIBRATION";
inline constexpr const char* SoundOnOff = "SoundOnOff";
inline constexpr const char* MusicOnOff = "MusicOnOff";

/// Value a guard key holds once its first-run block has run.
inline constexpr int kBlockDone = 100;
/// Tutorial step meaning the tutorial is over.
inline constexpr int kTutorialFinished = 4;

}  // namespace wr::game::keys
