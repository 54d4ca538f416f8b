// Time away: how fast a fully bought hospital plays 1 and 8 hours alone in the fast mode (the
// coarse step, drawing-only components left out), beside the same hospital at the normal
// headless 60 Hz frames. `x_real_time` is game time over the frame thread's CPU time.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/away_run.h"
#include "app/game_session.h"

namespace {

using namespace wr;
namespace sfs = std::filesystem;

double threadCpuNow() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string boughtPrefs() {
    std::string beds;
    for (int bed = 1; bed <= 32; ++bed) beds += ", \"UNLOCK_BED" + std::to_string(bed) + "\": 1";
    return R"({"format": 1, "float": {}, "int": {"FirstTime_Default_Value_SET": 100, "GAME_INFO_TUTORIAL": 4,
        "PLAYER_Hand_ITEM_LIMIT": 4, "BUY_CASHIER_HELP": 1, "BUY_HELPER_ASSI": 1, "BUY_WAX_TREATMENT": 1,
        "UNLOCK_AREA1": 1, "TOTAL_GAME_MONEY": 500)" + beds + "}}";
}

/// A session of the bought hospital, its folder in memory, started; null with the bench skipped.
std::optional<app::GameSession>& openHospital(std::optional<app::GameSession>& session, const std::string& dir,
                                              benchmark::State& state) {
    session.reset();
    sfs::remove_all(dir);
    sfs::create_directories(dir);
    if (FILE* f = std::fopen((sfs::path(dir) / "prefs.json").c_str(), "w")) {
        std::fputs(boughtPrefs().c_str(), f);
        std::fclose(f);
    }
    app::Options options;
    options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
    options.dataDir = dir;
    options.headless = true;
    options.seed = 1;
    session.emplace();
    std::string error;
    if (!session->open(options, &error)) {
        state.SkipWithError(error.c_str());
        session.reset();
        return session;
    }
    session->engine.recordStepPoses = false;
    session->start();
    return session;
}

// Arg 0: hours away; arg 1: the longest step in milliseconds (250: the game's own; 50: the fine
// step throughout; 20: the normal step, drawing components still left out).
void BM_AwayHours(benchmark::State& state) {
    const double hours = static_cast<double>(state.range(0));
    app::AwaySettings settings;
    settings.step = static_cast<double>(state.range(1)) / 1000.0;
    settings.fineStep = std::min(settings.fineStep, settings.step);
    const std::string dir = "/dev/shm/wardround-bench-away-" + std::to_string(::getpid());
    std::optional<app::GameSession> session;
    double cpu = 0.0;
    app::AwayResult result;
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!openHospital(session, dir, state)) return;
        state.ResumeTiming();
        const double cpu0 = threadCpuNow();
        const auto frame0 = session->engine.time.frameCount;
        result = app::playAway(session->engine, hours * 3600.0, 0, settings);
        cpu = threadCpuNow() - cpu0;
        frames = static_cast<double>(session->engine.time.frameCount - frame0);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    sfs::remove_all(dir);
    state.counters["cpu_s"] = cpu;
    state.counters["x_real_time"] = cpu > 0.0 ? hours * 3600.0 / cpu : 0.0;
    state.counters["frames"] = frames;  // a frame costs about what a normal one does: fewer is faster
    state.counters["patients"] = result.patients;
    state.counters["money"] = result.money;
}
BENCHMARK(BM_AwayHours)->Args({1, 250})->Args({8, 250})->Args({1, 50})->Args({1, 20})
    ->Unit(benchmark::kSecond)->Iterations(1);

// The same hospital for an hour of normal headless frames, as `--headless` plays it.
void BM_NormalHeadlessHour(benchmark::State& state) {
    const std::string dir = "/dev/shm/wardround-bench-away-normal-" + std::to_string(::getpid());
    std::optional<app::GameSession> session;
    double cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!openHospital(session, dir, state)) return;
        state.ResumeTiming();
        const double cpu0 = threadCpuNow();
        for (int frame = 0; frame < 60 * 3600; ++frame) session->frame(1.0 / 60.0);
        cpu = threadCpuNow() - cpu0;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    sfs::remove_all(dir);
    state.counters["cpu_s"] = cpu;
    state.counters["x_real_time"] = cpu > 0.0 ? 3600.0 / cpu : 0.0;
}
BENCHMARK(BM_NormalHeadlessHour)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
