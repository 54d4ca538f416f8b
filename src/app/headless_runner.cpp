#include "app/headless_runner.h"

#include <cmath>
#include <csignal>
#include <cstdio>

#include "app/bot/autoplay.h"
#include "app/run_script.h"

namespace wr::app {

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onStopSignal(int) { g_stop = 1; }

}  // namespace

int runHeadless(GameSession& session, const Options& options) {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    RunScript script;
    if (!script.load(options.input)) return 2;
    bot::Autoplay autoplay;
    Engine& engine = session.engine;
    std::string error;

    constexpr double kFrame = 1.0 / 60.0;
    // 108,000 sums of 1/60 s land a little past 1800 s; a microsecond covers that, not a frame.
    constexpr double kRunTimeEpsilon = 1e-6;
    // Script and run length count frames run, so a paused game cannot stall the run.
    const double seconds = options.seconds.value_or(session.replaying() ? HUGE_VAL : 60.0);  // a replay: all of it
    engine.recordStepPoses = false;  // nothing is drawn
    session.start();
    while (!g_stop && !session.replayEnded() && engine.time.unscaledTime + kRunTimeEpsilon < seconds) {
        if (!script.apply(session)) break;
        if (options.autoplay) autoplay.apply(session);
        session.frame(kFrame);
    }
    if (options.autoplay) autoplay.finish(session);
    if (!session.finish(options.dumpState, &error)) {
        std::fprintf(stderr, "wardround: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", session.summary("Ward Round (headless)").c_str());
    std::printf("%s\n", session.stateHashLine().c_str());
    if (session.progressUnsaved()) {
        std::fprintf(stderr, "wardround: the run ended with progress unsaved (%s)\n", session.saveNotice().c_str());
        return 3;
    }
    return script.dumpFailed() ? 2 : 0;
}

}  // namespace wr::app
