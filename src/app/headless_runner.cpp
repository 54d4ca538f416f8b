#include "app/headless_runner.h"

#include <cmath>
#include <csignal>

#include "app/run_end.h"
#include "app/run_tools.h"

namespace wr::app {

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onStopSignal(int) { g_stop = 1; }

}  // namespace

int runHeadless(GameSession& session, const Options& options) {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    RunTools tools;
    if (!tools.load(options, session.replaying() ? HUGE_VAL : 60.0)) return 2;  // a replay: all of it
    session.engine.recordStepPoses = false;  // nothing is drawn
    session.start();
    while (!g_stop && !session.replayEnded() && !tools.timeUp(session.engine)) {
        if (!tools.beforeFrame(session)) break;
        session.frame(kFixedFrameSeconds);
    }
    return endRun(session, tools.finish(session, "Ward Round (headless)"));
}

}  // namespace wr::app
