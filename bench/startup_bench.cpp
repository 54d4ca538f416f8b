// Start-up to the first frame: the level read and built, the navigation surface baked, the
// start steps and the first frame run; for a new player, and for a returning one until the
// bought beds, wing and hires are rebuilt (0.1 s of game time in). With a window: SDL, the GL
// context, the presenter and the first drawn frame as well.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/campaign_run.h"
#include "app/game_session.h"
#include "app/window_runner.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_Game.h"
#include "platform/gfx/font_atlas.h"
#include "support/stdout_muted.h"
#include "support/stored_state.h"

namespace {

using namespace wr;

const std::string kLevel = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";

std::size_t bedCount() {
    const game::Manager_Game* gm = game::Manager_Game::Instance;
    if (!gm || !gm->ManagerUpgrades) return 0;
    return gm->ManagerUpgrades->ListEmptyHospitalBeds.size() + gm->ManagerUpgrades->ListFullHospitalBeds.size();
}

// `beds`: how many beds the start-up has to bring into play before it counts as done.
void startUp(benchmark::State& state, const char* name, const char* prefs, std::size_t beds,
             const std::string& level = kLevel) {
    std::optional<app::GameSession> session;  // torn down outside the timed part
    for (auto _ : state) {
        state.PauseTiming();
        session.reset();
        app::Options options;
        options.level = level;
        options.dataDir = (std::filesystem::temp_directory_path() / name).string();
        bench::freshDataDir(options.dataDir, prefs);
        options.headless = true;
        state.ResumeTiming();

        session.emplace();
        std::string error;
        if (!session->open(options, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        session->start();
        session->frame(1.0 / 60.0);
        // A returning player's bought beds come back 0.1 s in: run on until they are all there.
        for (int frame = 1; frame < 60 && bedCount() < beds; ++frame) session->frame(1.0 / 60.0);
    }
    if (session) state.counters["objects"] = static_cast<double>(session->engine.scene.objectCount());
    if (session) state.counters["frames"] = static_cast<double>(session->engine.time.frameCount);
    state.counters["beds"] = static_cast<double>(bedCount());
    session.reset();
}

void BM_StartUpNewPlayer(benchmark::State& state) { startUp(state, "wardround-bench-start-new", nullptr, 0); }
BENCHMARK(BM_StartUpNewPlayer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpReturningPlayer(benchmark::State& state) {
    startUp(state, "wardround-bench-start-returning", bench::kFullHospitalPrefs, 12);
}
BENCHMARK(BM_StartUpReturningPlayer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest hospital, new and bought whole: its beds, two wings and their floors rebuilt.
void BM_StartUpLargestHospitalNew(benchmark::State& state) {
    startUp(state, "wardround-bench-start-largest-new", bench::kNewHospitalPrefs, 0, bench::kLargestHospitalLevel);
}
BENCHMARK(BM_StartUpLargestHospitalNew)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpLargestHospitalBought(benchmark::State& state) {
    startUp(state, "wardround-bench-start-largest-bought", bench::kLargestHospitalPrefs, bench::kLargestHospitalBeds,
            bench::kLargestHospitalLevel);
}
BENCHMARK(BM_StartUpLargestHospitalBought)->Unit(benchmark::kMillisecond)->UseRealTime();

// The last hospital of the campaign, the largest, for a player who has just moved on to it: its
// level, the way on built into it, the first frame (goal: under 50 ms).
void BM_StartUpLargestHospital(benchmark::State& state) {
    std::optional<app::CampaignRun> run;  // torn down outside the timed part
    for (auto _ : state) {
        state.PauseTiming();
        run.reset();
        app::Options options;
        options.hospital = 3;
        options.headless = true;
        options.dataDir = (std::filesystem::temp_directory_path() / "wardround-bench-start-largest").string();
        bench::freshDataDir(options.dataDir, nullptr);
        state.ResumeTiming();

        run.emplace();
        std::string error;
        if (!run->open(options, kLevel, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        run->start();
        run->session().frame(1.0 / 60.0);
    }
    if (run) state.counters["objects"] = static_cast<double>(run->session().engine.scene.objectCount());
    run.reset();
}
BENCHMARK(BM_StartUpLargestHospital)->Unit(benchmark::kMillisecond)->UseRealTime();

// The windowed game run for one frame: window, GL context, presenter, sound, first frame drawn.
void BM_StartUpWindowed(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        app::Options options;
        options.level = kLevel;
        options.dataDir = (std::filesystem::temp_directory_path() / "wardround-bench-start-window").string();
        bench::freshDataDir(options.dataDir, nullptr);
        options.seconds = 1.0 / 60.0;
        options.windowWidth = 390;
        options.windowHeight = 844;
        state.ResumeTiming();

        app::CampaignRun run;
        std::string error;
        if (!run.open(options, kLevel, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app::WindowRunner window;
        if (!window.open(options, &error)) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        int status = 0;
        {
            bench::StdoutMuted muted;
            status = window.run(run, run.options());
        }
        if (status != 0) {
            state.SkipWithError(("the run ended with status " + std::to_string(status)).c_str());
            return;
        }
    }
}
BENCHMARK(BM_StartUpWindowed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The glyph atlas as start-up gets it: read from the build's packed file, against baking it
// from the fonts as start-up did before the build packed it (and still does without the file).
void BM_GlyphAtlasPacked(benchmark::State& state) {
    const std::string fonts = std::string(WR_SOURCE_DIR) + "/content/fonts";
    for (auto _ : state) {
        gfx::FontAtlas atlas;
        std::string error, note;
        if (!atlas.load(fonts, app::atlasFor(fonts), &error, &note) || !note.empty()) {
            state.SkipWithError((error + note).c_str());
            return;
        }
        benchmark::DoNotOptimize(atlas.pixels().data());
    }
}
BENCHMARK(BM_GlyphAtlasPacked)->Unit(benchmark::kMillisecond);

void BM_GlyphAtlasBaked(benchmark::State& state) {
    const std::string fonts = std::string(WR_SOURCE_DIR) + "/content/fonts";
    for (auto _ : state) {
        gfx::FontAtlas atlas;
        std::string error;
        if (!atlas.load(fonts, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(atlas.pixels().data());
    }
}
BENCHMARK(BM_GlyphAtlasBaked)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
