#pragma once
// The end of a run, the same for every loop that ends (the window, headless): the last save of
// the prefs, the recording's tail and the state dump, the summary and state hash lines, the
// frame stats, and the process exit status.
#include <optional>
#include <string>

#include "app/frame_stats.h"
#include "app/game_session.h"

namespace wr::app {

/// What the loop and its tools hand to the end of the run.
struct RunEnd {
    std::string title = "Ward Round";          ///< the summary line's first words
    std::string dumpPath;                      ///< --dump-state; empty for none
    bool failed = false;                       ///< a tool failed during the run and has said so
    bool scriptDumpFailed = false;             ///< a dump the input script asked for was not written (said)
    std::optional<double> screenshotMissedAt;  ///< --at T was never reached
    const FrameStats* stats = nullptr;         ///< --stats: printed after the state hash
};

/// Ends the run and returns its exit status: 2 when something the run was asked for was not
/// done (each said in one line on stderr), else 3 when progress is left unsaved (one line),
/// else 0. The summary and state hash lines are printed whatever the status.
int endRun(GameSession& session, const RunEnd& end);

}  // namespace wr::app
