#include "game/away/away_clock.h"

#include <algorithm>
#include <climits>

namespace wr::game {

int storedClock(std::int64_t unixSeconds) {
    return static_cast<int>(std::clamp<std::int64_t>(unixSeconds - kStoredClockEpoch, 0, INT_MAX));
}

std::int64_t unixFromStored(int stored) { return stored > 0 ? kStoredClockEpoch + stored : 0; }

double awaySeconds(int storedLastSave, std::int64_t nowUnix) {
    if (storedLastSave <= 0) return 0.0;  // a first game, or a store from before time away was kept
    const std::int64_t gone = nowUnix - unixFromStored(storedLastSave);
    if (gone < static_cast<std::int64_t>(kLeastAway)) return 0.0;
    return std::min(static_cast<double>(gone), kMostAway);
}

}  // namespace wr::game
