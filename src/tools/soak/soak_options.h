#pragma once
// The soak tool's own flags; everything else on its command line goes to the game.
#include <cstdint>
#include <string>
#include <vector>

#include "app/soak_watch.h"

namespace wr::soak {

struct SoakOptions {
    double minutes = 480.0;     ///< game time to play
    std::string trace;          ///< --trace FILE: the currency after every frame, for the kill test
    int crashRounds = 0;        ///< --crash N: kill a run N times and restart it instead of soaking
    std::uint64_t crashSeed = 0;
    int killMinMs = 20;         ///< a kill lands this many to... (early ones hit the start-up)
    int killMaxMs = 2000;       ///< ...this many milliseconds after the start
    bool rival = false;         ///< --rival: every start starts a second game on the same folder too
    app::SoakLimits limits;
    bool pileValueGiven = false;  ///< --pile-value given; otherwise the level's pile decides
    std::vector<std::string> gameArgs;
};

/// Splits argv into the soak flags and the game's; false with a one-line `error`.
bool parseSoakOptions(int argc, const char* const* argv, SoakOptions& out, std::string* error);
std::string soakUsage();

}  // namespace wr::soak
