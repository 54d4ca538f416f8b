#pragma once
// What every game executable does with its command line: parse it, open the session, play the
// run (in a window when it has one), and turn any error into one line and an exit status.
#include <functional>
#include <optional>

#include "app/command_line.h"
#include "app/campaign_run.h"

namespace wr::app {

/// Plays the run in a window; nullopt when no window opens (the run then plays headless).
using WindowedRun = std::function<std::optional<int>(CampaignRun&, const Options&)>;

/// The process's exit status. Without `windowed` (a build with no window) every run is headless.
int launch(int argc, const char* const* argv, const WindowedRun& windowed);

}  // namespace wr::app
