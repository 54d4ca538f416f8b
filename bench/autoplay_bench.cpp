// Headless fast-forward: one hour of game time played by the autoplay bot, in-process, from an
// empty data folder, as `wardround --headless --autoplay --seconds 3600` runs it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/headless_runner.h"
#include "game/core/Manager_Game.h"
#include "support/stdout_muted.h"

namespace {

using namespace wr;

void BM_AutoplayOneHour(benchmark::State& state) {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "wardround-bench-autoplay").string();
    std::optional<app::GameSession> session;  // torn down outside the timed run
    for (auto _ : state) {
        state.PauseTiming();
        session.reset();
        std::filesystem::remove_all(dataDir);
        app::Options options;
        options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
        options.dataDir = dataDir;
        options.headless = true;
        options.autoplay = true;
        options.seconds = 3600.0;
        options.seed = 1;
        state.ResumeTiming();

        session.emplace();
        std::string error;
        if (!session->open(options, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        int status = 0;
        {
            bench::StdoutMuted muted;
            status = app::runHeadless(*session, options);
        }
        if (status != 0) {
            state.SkipWithError(("the run ended with status " + std::to_string(status)).c_str());
            return;
        }
    }
    if (session) {
        state.counters["frames"] = static_cast<double>(session->engine.time.frameCount);
        state.counters["objects_at_end"] = static_cast<double>(session->engine.scene.objectCount());
        if (const auto* gm = game::Manager_Game::Instance) state.counters["currency"] = gm->Currency;
    }
    session.reset();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_AutoplayOneHour)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
