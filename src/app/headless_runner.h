#pragma once
#include "app/command_line.h"
#include "app/campaign_run.h"

namespace wr::app {

/// Runs frames of exactly 1/60 s until --seconds of game time, a quit command or a stop
/// signal; returns the process exit status.
int runHeadless(CampaignRun& run, const Options& options);

}  // namespace wr::app
