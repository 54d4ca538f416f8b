// Headless fast-forward: one hour of game time played by the autoplay bot, in-process, from an
// empty data folder, as `wardround --headless --autoplay --seconds 3600` plays it, once with the
// folder on disk (beside this executable, in the build folder) and once in memory (/dev/shm).
// The figure is the game's own time: opening the folder and the level, the frames, and the end
// of the run, which waits for the last prefs write. The bot's work between frames (looking at
// the scene, planning; its per-minute progress line is not printed here and so never hashes the
// state) is left out, as a player's thinking would be; `bot_s` shows what it cost. Wall time is
// timed by hand around the game's parts (UseManualTime); `cpu_s` is the frame thread's CPU time
// over the same parts, less the measured cost of one CPU-clock read per part (a system call of
// about a microsecond here, which would otherwise add a tenth of a second); the prefs writer
// thread works beside it. `max_frame_ms` is the longest single frame, wall time.
#include <benchmark/benchmark.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/bot/autoplay.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "game/core/Manager_Game.h"

namespace {

using namespace wr;
namespace sfs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Where { Disk, Memory };

constexpr long kTmpfsMagic = 0x01021994;

bool inMemory(const sfs::path& folder) {
    struct statfs fs {};
    return ::statfs(folder.c_str(), &fs) == 0 && fs.f_type == kTmpfsMagic;
}

/// The data folder for one run, and why it cannot be used (empty when it can).
std::string dataFolder(Where where, std::string* why) {
    const std::string name = "wardround-bench-autoplay-" + std::to_string(::getpid());
    std::error_code ec;
    const sfs::path parent = where == Where::Memory ? sfs::path("/dev/shm")
                                                    : sfs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec || parent.empty() || !sfs::is_directory(parent)) *why = "no folder for the data: " + parent.string();
    else if (inMemory(parent) != (where == Where::Memory))
        *why = parent.string() + (where == Where::Memory ? " is not in memory (tmpfs)" : " is in memory, not on disk");
    return (parent / name).string();
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double threadCpuNow() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// What one read of the thread's CPU clock costs in CPU time.
double cpuReadCost() {
    constexpr int kReads = 20000;
    const double start = threadCpuNow();
    for (int i = 1; i < kReads; ++i) threadCpuNow();
    return (threadCpuNow() - start) / kReads;
}

/// Wall and CPU time of the parts of a run that are the game's.
class GameTimer {
public:
    explicit GameTimer(double readCost) : readCost_(readCost) {}
    template <class Part>
    double time(Part part) {  // the part's wall time
        const double cpu0 = threadCpuNow();
        const Clock::time_point wall0 = Clock::now();
        part();
        const double wallTaken = seconds(Clock::now() - wall0);
        cpu += threadCpuNow() - cpu0 - readCost_;
        wall += wallTaken;
        return wallTaken;
    }
    double wall = 0.0, cpu = 0.0;

private:
    double readCost_;
};

void BM_AutoplayOneHour(benchmark::State& state, Where where) {
    std::string why;
    const std::string dataDir = dataFolder(where, &why);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::optional<app::GameSession> session;  // torn down outside the timed run
    const double readCost = cpuReadCost();
    double botSeconds = 0.0, longestFrame = 0.0, cpuSeconds = 0.0;
    std::atomic<int> writes{0};
    for (auto _ : state) {
        session.reset();
        sfs::remove_all(dataDir);
        app::Options options;
        options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
        options.dataDir = dataDir;
        options.headless = true;
        options.autoplay = true;
        options.seed = 1;
        app::bot::Autoplay bot;
        bot.printLines = false;
        botSeconds = longestFrame = 0.0;
        writes = 0;
        GameTimer game(readCost);

        std::string error;
        bool opened = false;
        game.time([&] {
            session.emplace();
            opened = session->open(options, &error);
            if (!opened) return;
            session->engine.prefs.setWriteListener([&writes](std::uint64_t) { ++writes; });
            session->engine.recordStepPoses = false;  // nothing is drawn
            session->start();
        });
        if (!opened) {
            state.SkipWithError(error.c_str());
            return;
        }
        const Engine& engine = session->engine;
        constexpr double kHour = 3600.0, kFrame = 1.0 / 60.0, kRunTimeEpsilon = 1e-6;
        while (engine.time.unscaledTime + kRunTimeEpsilon < kHour) {
            const Clock::time_point botStart = Clock::now();
            bot.apply(*session);
            botSeconds += seconds(Clock::now() - botStart);
            longestFrame = std::max(longestFrame, game.time([&] { session->frame(kFrame); }));
        }
        bot.finish(*session);
        bool finished = false;
        game.time([&] { finished = session->finish("", &error); });
        if (!finished || session->progressUnsaved()) {
            state.SkipWithError(finished ? "the run ended with progress unsaved" : error.c_str());
            return;
        }
        state.SetIterationTime(game.wall);
        cpuSeconds = game.cpu;
    }
    if (session) {
        state.counters["frames"] = static_cast<double>(session->engine.time.frameCount);
        state.counters["objects_at_end"] = static_cast<double>(session->engine.scene.objectCount());
        if (const auto* gm = game::Manager_Game::Instance) state.counters["currency"] = gm->Currency;
    }
    state.counters["max_frame_ms"] = longestFrame * 1e3;
    state.counters["bot_s"] = botSeconds;
    state.counters["cpu_s"] = cpuSeconds;
    state.counters["prefs_writes"] = writes.load();
    session.reset();
    sfs::remove_all(dataDir);
}
BENCHMARK_CAPTURE(BM_AutoplayOneHour, disk, Where::Disk)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_AutoplayOneHour, memory, Where::Memory)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

// Everything bought (32 beds, the east wing, the cashier, the wax room, the helper) and nobody
// at the controls, as the idle soak plays it: how fast an unattended hospital fast-forwards.
constexpr const char* kIdleHospitalPrefs = R"({"format": 1, "float": {}, "int": {"GAME_INFO_TUTORIAL": 4,
    "BUY_CASHIER_HELP": 1, "BUY_HELPER_ASSI": 1, "BUY_WAX_TREATMENT": 1, "UNLOCK_AREA1": 1, "UNLOCK_BED1": 1,
    "UNLOCK_BED2": 1, "UNLOCK_BED3": 1, "UNLOCK_BED4": 1, "UNLOCK_BED5": 1, "UNLOCK_BED6": 1, "UNLOCK_BED7": 1,
    "UNLOCK_BED8": 1, "UNLOCK_BED9": 1, "UNLOCK_BED10": 1, "UNLOCK_BED11": 1, "UNLOCK_BED12": 1, "UNLOCK_BED13": 1,
    "UNLOCK_BED14": 1, "UNLOCK_BED15": 1, "UNLOCK_BED16": 1, "UNLOCK_BED17": 1, "UNLOCK_BED18": 1, "UNLOCK_BED19": 1,
    "UNLOCK_BED20": 1, "UNLOCK_BED21": 1, "UNLOCK_BED22": 1, "UNLOCK_BED23": 1, "UNLOCK_BED24": 1, "UNLOCK_BED25": 1,
    "UNLOCK_BED26": 1, "UNLOCK_BED27": 1, "UNLOCK_BED28": 1, "UNLOCK_BED29": 1, "UNLOCK_BED30": 1, "UNLOCK_BED31": 1,
    "UNLOCK_BED32": 1}})";

// One hour of that hospital, headless, its folder in memory; `x_real_time` is game time over the
// frame thread's CPU time (the machine's neighbours stay out of it), `x_real_time_wall` over wall time.
void BM_IdleHospitalHour(benchmark::State& state) {
    std::string why;
    const std::string dataDir = dataFolder(Where::Memory, &why);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::optional<app::GameSession> session;
    const double readCost = cpuReadCost();
    double cpuSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        session.reset();
        sfs::remove_all(dataDir);
        sfs::create_directories(dataDir);
        if (FILE* f = std::fopen((sfs::path(dataDir) / "prefs.json").c_str(), "w")) {
            std::fputs(kIdleHospitalPrefs, f);
            std::fclose(f);
        }
        app::Options options;
        options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
        options.dataDir = dataDir;
        options.headless = true;
        options.seed = 1;
        GameTimer game(readCost);
        std::string error;
        bool opened = false;
        game.time([&] {
            session.emplace();
            opened = session->open(options, &error);
            if (!opened) return;
            session->engine.recordStepPoses = false;  // nothing is drawn
            session->start();
        });
        if (!opened) {
            state.SkipWithError(error.c_str());
            return;
        }
        constexpr double kHour = 3600.0, kFrame = 1.0 / 60.0, kRunTimeEpsilon = 1e-6;
        // One timed part for the whole hour: a clock read per frame would cost more than some frames.
        game.time([&] {
            while (session->engine.time.unscaledTime + kRunTimeEpsilon < kHour) session->frame(kFrame);
        });
        bool finished = false;
        game.time([&] { finished = session->finish("", &error); });
        if (!finished) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(game.wall);
        cpuSeconds = game.cpu;
        wallSeconds = game.wall;
    }
    if (session) {
        state.counters["frames"] = static_cast<double>(session->engine.time.frameCount);
        state.counters["objects_at_end"] = static_cast<double>(session->engine.scene.objectCount());
    }
    state.counters["cpu_s"] = cpuSeconds;
    state.counters["x_real_time"] = cpuSeconds > 0.0 ? 3600.0 / cpuSeconds : 0.0;
    state.counters["x_real_time_wall"] = wallSeconds > 0.0 ? 3600.0 / wallSeconds : 0.0;
    session.reset();
    sfs::remove_all(dataDir);
}
BENCHMARK(BM_IdleHospitalHour)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
