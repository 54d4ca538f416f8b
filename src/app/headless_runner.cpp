#include "app/headless_runner.h"

#include <csignal>
#include <cstdio>

#include "app/script_player.h"
#include "platform/level/state_dump.h"

namespace wr::app {

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onStopSignal(int) { g_stop = 1; }

}  // namespace

int runHeadless(GameSession& session, const Options& options) {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!options.input.empty() && !loadInputScript(options.input, commands, &error)) {
        std::fprintf(stderr, "wardround: %s\n", error.c_str());
        return 2;
    }
    ScriptPlayer script(std::move(commands));
    Engine& engine = session.engine;
    bool dumpFailed = false;
    auto dump = [&](const std::string& path) {
        std::string why;
        if (writeStateDump(engine, session.registry, path, &why)) return true;
        std::fprintf(stderr, "wardround: %s\n", why.c_str());
        dumpFailed = true;
        return false;
    };

    constexpr double kFrame = 1.0 / 60.0;
    // Script and run length count frames run, so a paused game cannot stall the run.
    const double seconds = options.seconds.value_or(60.0);
    session.start();
    while (!g_stop && engine.time.unscaledTime + 1e-9 < seconds) {
        if (!script.apply(engine, engine.time.unscaledTime, dump)) break;
        session.frame(kFrame);
    }
    if (!session.finish(options.dumpState, &error)) {
        std::fprintf(stderr, "wardround: %s\n", error.c_str());
        return 2;
    }
    std::printf("Ward Round (headless): %llu frames, %.2f s of game time, %zu objects, prefs in %s\n",
                static_cast<unsigned long long>(engine.time.frameCount), engine.time.frameTime,
                engine.scene.objectCount(), engine.prefs.folder().c_str());
    return dumpFailed ? 2 : 0;
}

}  // namespace wr::app
