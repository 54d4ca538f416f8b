// What the largest level the loader accepts costs in memory: the navigation build's own peak
// heap over the largest floors within its bounds, and the peak resident size of a run that
// opens and starts the shipped level with its main floor at that size.
#include <benchmark/benchmark.h>

#include <DetourAlloc.h>
#include <RecastAlloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "platform/nav/nav_mesh_build.h"
#include "platform/prefs/atomic_file.h"

namespace {

using namespace wr;

// Recast allocates through its own hook; each block carries its size in front so a free can
// take it off the running total.
std::atomic<std::size_t> g_live{0}, g_peak{0};
void* trackedAlloc(std::size_t size, rcAllocHint) {
    auto* block = static_cast<std::size_t*>(std::malloc(size + 16));
    if (!block) return nullptr;
    *block = size;
    const std::size_t live = g_live.fetch_add(size) + size;
    for (std::size_t peak = g_peak.load(); live > peak && !g_peak.compare_exchange_weak(peak, live);) {}
    return reinterpret_cast<char*>(block) + 16;
}
void trackedFree(void* p) {
    if (!p) return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - 16);
    g_live.fetch_sub(*block);
    std::free(block);
}
const bool g_hooked = [] {
    rcAllocSetCustom(trackedAlloc, trackedFree);
    return true;
}();

// The side of a square floor whose grid just fits the cell bound at the default cell size.
float largestSide() { return 2047.0f * nav::NavBuildSettings{}.cellSize; }

// The whole run: the shipped level with its main floor as large as is accepted, opened,
// started and played for a frame. The resident peak is the process's, so it runs first (the
// benches run in the order they are listed).
void BM_LargestAcceptedLevelStarts(benchmark::State& state) {
    std::ifstream in(WR_SOURCE_DIR "/content/levels/hospital.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string level = text.str();
    const std::string from = "\"NavFloor\": { \"size\": [30, 0.2, 24]";
    const std::size_t at = level.find(from);
    if (at == std::string::npos) {
        state.SkipWithError("the level's main floor is not where this bench looks for it");
        return;
    }
    const std::string side = std::to_string(largestSide());
    level.replace(at, from.size(), "\"NavFloor\": { \"size\": [" + side + ", 0.2, " + side + "]");
    const std::string dir = "/tmp/wr-level-memory-bench";
    std::string error;
    fs::ensureWritableFolder(dir, &error);
    fs::writeFileAtomic(dir + "/level.json", level, &error);
    for (auto _ : state) {
        app::Options options;
        options.level = dir + "/level.json";
        options.dataDir = dir + "/data";
        options.headless = true;
        app::GameSession session;
        if (!session.open(options, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        session.start();
        session.frame(1.0 / 60.0);
    }
    rusage use{};
    ::getrusage(RUSAGE_SELF, &use);
    state.counters["peak_rss_MB"] = static_cast<double>(use.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LargestAcceptedLevelStarts)->Unit(benchmark::kMillisecond)->Iterations(1);

// Two such floors on top of each other: the grid at its bound and the floor cells at theirs.
void BM_NavBuildLargestAcceptedFloors(benchmark::State& state) {
    nav::NavBuildInput in;
    const float half = largestSide() * 0.5f;
    in.floors = {{{0, -0.1f, 0}, {half, 0.1f, half}, 0.0f}, {{0, -0.1f, 0}, {half, 0.1f, half}, 0.0f}};
    const nav::GridSize size = nav::gridSizeOf(in.floors, in.settings);
    if (!nav::gridTooLarge(size).empty()) {
        state.SkipWithError("the floors are past the bound");
        return;
    }
    for (auto _ : state) {
        g_peak = g_live.load();
        nav::NavMeshData data;
        std::string error;
        if (!nav::buildNavMeshData(in, &data, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        dtFree(data.bytes);
    }
    state.counters["grid_cells"] = static_cast<double>(size.cells);
    state.counters["floor_cells"] = static_cast<double>(size.floorCells);
    state.counters["peak_MB"] = static_cast<double>(g_peak.load()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_NavBuildLargestAcceptedFloors)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
