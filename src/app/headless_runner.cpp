#include "app/headless_runner.h"

#include <cmath>

#include "app/run_end.h"
#include "app/run_tools.h"
#include "platform/core/stop_signal.h"

namespace wr::app {

int runHeadless(GameSession& session, const Options& options) {
    RunTools tools;
    if (!tools.load(options, session.replaying() ? HUGE_VAL : 60.0)) return 2;  // a replay: all of it
    session.engine.recordStepPoses = false;  // nothing is drawn
    session.start();
    while (!stopRequested() && !session.replayEnded() && !tools.timeUp(session.engine)) {
        if (!tools.beforeFrame(session)) break;
        session.frame(kFixedFrameSeconds);
    }
    RunEnd end = tools.finish(session, "Ward Round (headless)");
    // Nothing is drawn here, but a run that never reached --at says so as the window does.
    const auto at = options.screenshotAt;
    if (!options.screenshot.empty() && at && session.engine.time.frameTime - session.engine.time.awayTime + 1e-6 < *at) end.screenshotMissedAt = at;
    return endRun(session, end);
}

}  // namespace wr::app
