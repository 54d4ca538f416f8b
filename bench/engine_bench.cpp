// Frame cost of the engine's own loop, and heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include "app/command_line.h"
#include "app/game_session.h"
#include "platform/engine/engine.h"
#include "support/alloc_counter.h"

namespace {

// Subscribes to all three step kinds with bodies that do next to nothing, so a frame over many of
// these costs mainly the engine's own walk and dispatch.
class Ticker : public wr::Component {
public:
    Ticker() : wr::Component(wr::kPhysicsStep | wr::kFrameStep | wr::kLateStep) {}
    int frames = 0;
    int steps = 0;
    void onFrame() override { ++frames; }
    void onPhysics() override { ++steps; }
    // Reads both counters where the optimiser must assume they are used, so the increments above
    // cannot be dropped as dead work.
    void onLate() override { benchmark::DoNotOptimize(frames + steps); }
};

// Hangs `count` tickers under one root and places the root only once they are all attached, then
// runs 120 frames, 2 s of game time, so that set-up work stays out of the measured loop.
void buildScene(wr::Engine& engine, int count) {
    wr::GameObject& root = engine.scene.createObject("Root");
    for (int i = 0; i < count; ++i) {
        wr::GameObject& o = engine.scene.createObject("Ticker_" + std::to_string(i), &root);
        o.addComponent<Ticker>("Ticker");
    }
    engine.scene.place(root);
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60.0);  // past the first-frame steps
}

void BM_FrameOfTrivialBehaviours(benchmark::State& state) {
    wr::Engine engine;
    buildScene(engine, static_cast<int>(state.range(0)));
    // Taken after buildScene, so creating the objects and the warm-up frames do not count towards
    // allocs_per_frame.
    const std::uint64_t before = wr::bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        engine.frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(wr::bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(engine.scene.objectCount());
}
BENCHMARK(BM_FrameOfTrivialBehaviours)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfTheHospitalLevel(benchmark::State& state) {
    wr::app::GameSession session;
    wr::app::Options options;
    options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
    options.dataDir = "/tmp/wardround-bench-data";
    std::string error;
    // SkipWithError only marks the run as failed and does not leave the function, so the return is
    // needed to keep start() and the frames off a session that did not open.
    if (!session.open(options, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    session.start();
    // The same 2 s of warm-up as in buildScene, run before the allocation snapshot so that the
    // level's first frames are in neither figure.
    for (int i = 0; i < 120; ++i) session.frame(1.0 / 60.0);
    const std::uint64_t before = wr::bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        session.frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(wr::bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(session.engine.scene.objectCount());
}
BENCHMARK(BM_FrameOfTheHospitalLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
