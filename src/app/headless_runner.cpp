#include "app/headless_runner.h"

#include <cmath>
#include <cstdio>

#include "app/run_end.h"
#include "app/run_tools.h"
#include "platform/core/stop_signal.h"

namespace wr::app {

int runHeadless(CampaignRun& run, const Options& options) {
    RunTools tools;
    if (!tools.load(options, run.session().replaying() ? HUGE_VAL : 60.0)) return 2;  // a replay: all of it
    run.session().engine.recordStepPoses = false;  // nothing is drawn
    run.start();
    std::string error;
    while (!stopRequested() && !run.session().replayEnded() && !tools.timeUp(run.session().engine)) {
        if (!tools.beforeFrame(run.session())) break;
        run.session().frame(kFixedFrameSeconds);
        const int generation = run.generation();
        if (!run.afterFrame(&error)) {
            std::fprintf(stderr, "wardround: %s\n", error.c_str());
            return 2;
        }
        if (run.generation() != generation) {
            run.session().engine.recordStepPoses = false;
            tools.sceneChanged();
        }
    }
    GameSession& session = run.session();
    RunEnd end = tools.finish(session, "Ward Round (headless)");
    // Nothing is drawn here, but a run that never reached --at says so as the window does.
    const auto at = options.screenshotAt;
    if (!options.screenshot.empty() && at && session.engine.time.frameTime - session.engine.time.awayTime + 1e-6 < *at) end.screenshotMissedAt = at;
    return endRun(session, end);
}

}  // namespace wr::app
