#pragma once
#include "tools/soak/soak_options.h"

namespace wr::soak {

/// Plays the game headless for `minutes`, checking the invariants every simulated minute;
/// prints one line a minute and the figures at the end. Returns the exit status.
int runSoak(const SoakOptions& options, const char* self);
/// Kills runs of this tool at random moments and restarts them on the same data folder.
int runCrash(const SoakOptions& options, const char* self);

}  // namespace wr::soak
