#pragma once
// Every key the game keeps in the preference store.
#include <climits>
#include <string>

#include "platform/prefs/prefs_ranges.h"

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
// Accessibility, each 0 (off, also when missing) or 1, switched on the settings panel.
inline constexpr const char* A11yLargeText = "A11Y_LARGE_TEXT";          // labels drawn 1.25 times larger
inline constexpr const char* A11yColourSafe = "A11Y_COLOUR_SAFE";        // affordability told by shapes beside the colours
inline constexpr const char* A11yLeftHanded = "A11Y_LEFT_HANDED";        // DROP and the gear on the left
inline constexpr const char* A11yReducedMotion = "A11Y_REDUCED_MOTION";  // no bouncing pointers
// 0 (off, also when missing) or 1: the scene drawn with fewer pixels, switched on the settings panel.
inline constexpr const char* BatterySaver = "BATTERY_SAVER";
// What this hospital has seen so far, for its completion card: whole game seconds, patients who paid, money earned.
inline constexpr const char* HospitalSeconds = "HOSPITAL_SECONDS";
inline constexpr const char* HospitalPatients = "HOSPITAL_PATIENTS";
inline constexpr const char* HospitalMoney = "HOSPITAL_MONEY_EARNED";
// Time away: the wall clock of the last save (seconds from 2024-01-01 UTC, game/away/away_clock.h),
// and the money the hospital took in while nobody played, kept until it is collected.
inline constexpr const char* AwayLastSave = "AWAY_LAST_SAVE_CLOCK";
inline constexpr const char* AwayUncollected = "AWAY_UNCOLLECTED_MONEY";

/// Value a guard key holds once its first-run block has run.
inline constexpr int kBlockDone = 100;
/// Tutorial step meaning the tutorial is over.
inline constexpr int kTutorialFinished = 4;

/// What each stored key may physically hold: generous bounds, not today's steps, so a
/// rebalanced level still fits. A stored value outside is clamped on load with a log line.
/// A new key is one row here (a test checks that every key the game writes has one).
inline constexpr PrefsRange kStoredRanges[] = {
    // Any value but 0 means the block ran: a damaged guard must not write first-run values over progress.
    {FirstTimeDefaults, PrefsType::Int, INT_MIN, INT_MAX},
    {UpgradeDefaults, PrefsType::Int, INT_MIN, INT_MAX},
    {SettingsDefaults, PrefsType::Int, INT_MIN, INT_MAX},
    {TotalGameMoney, PrefsType::Int, 0, 1'000'000'000},
    {PlayerHandItemLimit, PrefsType::Int, 1, 100},
    {PlayerHandItemLimitSlot, PrefsType::Int, 0, 100},
    {PlayerMoveSpeed, PrefsType::Float, 0.5, 50},
    {PlayerMoveSpeedMin, PrefsType::Float, 0.5, 50},
    {PlayerMoveSpeedMax, PrefsType::Float, 0.5, 50},
    {PlayerMoveSpeedSlot, PrefsType::Int, 0, 100},
    {PlayerBufferSpeed, PrefsType::Float, 0.05, 60},
    {PlayerBufferSpeedMin, PrefsType::Float, 0.05, 60},
    {PlayerBufferSpeedMax, PrefsType::Float, 0.05, 60},
    {PlayerBufferSpeedSlot, PrefsType::Int, 0, 100},
    {PlayerSkill, PrefsType::Float, 0, 10000},
    {PlayerSkillMin, PrefsType::Float, 0, 10000},
    {PlayerSkillMax, PrefsType::Float, 0, 10000},
    {PlayerSkillSlot, PrefsType::Int, 0, 100},
    {GameInfoTutorial, PrefsType::Int, 0, kTutorialFinished},
    // Purchase flags are 0 or 1, so every reader (== 1, != 0) sees the same purchase.
    {BuyCashierHelp, PrefsType::Int, 0, 1},
    {BuyWaxTreatment, PrefsType::Int, 0, 1},
    {BuyHelperAssi, PrefsType::Int, 0, 1},
    {PatientTypeEmergency, PrefsType::Int, 0, 1'000'000},
    {PatientTypeVip, PrefsType::Int, 0, 1'000'000},
    {UnlockBed, PrefsType::Int, 0, 1, true},
    {UnlockArea, PrefsType::Int, 0, 1, true},
    // What is left to pay on a pad paid in part (PadPriceLeftKey), per kind it sells.
    {"PAD_PRICE_LEFT_BED", PrefsType::Int, 0, 1'000'000'000, true},
    {"PAD_PRICE_LEFT_AREA", PrefsType::Int, 0, 1'000'000'000, true},
    {"PAD_PRICE_LEFT_EXPANSION", PrefsType::Int, 0, 1'000'000'000, true},
    {SoundVolume, PrefsType::Float, 0, 1},
    {MusicVolume, PrefsType::Float, 0, 1},
    {Vibration, PrefsType::Float, 0, 1},
    {SoundOnOff, PrefsType::Int, 0, 1},
    {MusicOnOff, PrefsType::Int, 0, 1},
    {A11yLargeText, PrefsType::Int, 0, 1},
    {A11yColourSafe, PrefsType::Int, 0, 1},
    {A11yLeftHanded, PrefsType::Int, 0, 1},
    {A11yReducedMotion, PrefsType::Int, 0, 1},
    {BatterySaver, PrefsType::Int, 0, 1},
    {HospitalSeconds, PrefsType::Int, 0, INT_MAX},
    {HospitalPatients, PrefsType::Int, 0, INT_MAX},
    {HospitalMoney, PrefsType::Int, 0, INT_MAX},
    {AwayLastSave, PrefsType::Int, 0, INT_MAX},
    {AwayUncollected, PrefsType::Int, 0, 1'000'000'000},
};

}  // namespace wr::game::keys
