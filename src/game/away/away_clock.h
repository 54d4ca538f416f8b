#pragma once
// How long the hospital was left alone: from the store's last-save clock to now.
#include <cstdint>

namespace wr::game {

/// The stored clock counts seconds from 2024-01-01 00:00 UTC, so an int holds it until 2092.
inline constexpr std::int64_t kStoredClockEpoch = 1'704'067'200;
/// Longest time away that is played; more counts as this much.
inline constexpr double kMostAway = 8.0 * 3600.0;
/// Time away shorter than this is nothing (a quick switch of apps).
inline constexpr double kLeastAway = 30.0;

/// Wall-clock seconds (Unix time) as the store keeps them; a time before the epoch is 0.
int storedClock(std::int64_t unixSeconds);
/// The Unix time a stored clock value stands for; 0 (never saved) stays 0.
std::int64_t unixFromStored(int stored);
/// Game seconds to play between a last save and now: none when never saved, when the clock
/// went backwards or under kLeastAway went by; at most kMostAway.
double awaySeconds(int storedLastSave, std::int64_t nowUnix);

}  // namespace wr::game
