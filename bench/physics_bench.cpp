// One physics step as the game drives it (a few movers, triggers, 100 sensor queries) at growing sizes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "support/alloc_counter.h"

namespace wr::physics {
namespace {

constexpr float kAreaPerCollider = 6.0f;  // square units: ~300 colliders over a 42 x 42 floor
constexpr int kWalkers = 15;
constexpr int kQueries = 100;
constexpr float kStepSeconds = 0.02f;

struct Scene {
    PhysicsWorld world;
    std::vector<ColliderId> all;
    CharacterMover player;
    std::vector<ColliderId> walkers;
    std::vector<Vec3> headings;
    std::vector<Vec3> probes;
    std::vector<ColliderId> hits;
    float half = 0.0f;
    std::size_t queryHits = 0;
    std::size_t events = 0;
};

void build(Scene& s, int count, Random& rng) {
    s.half = 0.5f * std::sqrt(kAreaPerCollider * static_cast<float>(count));
    auto spot = [&]() { return Vec3{rng.rangeFloat(-s.half, s.half), 1.0f, rng.rangeFloat(-s.half, s.half)}; };
    for (int i = 0; i < count; ++i) {
        ColliderDesc d;
        d.pose = {spot(), fromEuler({0, rng.rangeFloat(0, 360), 0})};
        d.layer = rng.range(0, 6);
        const int kind = rng.range(0, 8);
        if (kind < 2) {  // zones and dispensers
            d.isTrigger = true;
            d.shape = kind == 0 ? Shape::sphere(rng.rangeFloat(1, 2)) : Shape::box({1.5f, 1, 1.5f});
        } else if (kind < 5) {  // walls, beds, desks
            d.shape = Shape::box({rng.rangeFloat(0.2f, 2), 1, rng.rangeFloat(0.2f, 1)});
        } else if (kind < 7) {  // people
            d.shape = Shape::capsule(0.4f, 1.8f);
            d.isTrigger = kind == 6;
        } else {
            d.shape = Shape::sphere(0.5f);
        }
        s.all.push_back(s.world.create(d));
    }
    s.player.collider = s.world.create({Shape::capsule(0.5f, 2), {spot(), {}}});
    for (int i = 0; i < kWalkers; ++i) {
        s.walkers.push_back(s.world.create({Shape::capsule(0.4f, 1.8f), {spot(), {}}}));
        s.headings.push_back(normalised({rng.rangeFloat(-1, 1), 0, rng.rangeFloat(-1, 1)}));
    }
    for (int i = 0; i < kQueries; ++i) s.probes.push_back(spot());
    s.hits.reserve(64);
}

Vec3 bounce(Vec3 p, Vec3& heading, float half) {
    if (std::fabs(p.x) > half) heading.x = -heading.x;
    if (std::fabs(p.z) > half) heading.z = -heading.z;
    return p;
}

void step(Scene& s, int frame, bool shakeAll) {
    if (shakeAll) {
        // Worst case for the pair cache: every collider re-posed, as a careless sync would do.
        const float jitter = (frame % 2 == 0 ? 1e-3f : -1e-3f);
        for (ColliderId id : s.all) {
            s.world.setPosition(id, s.world.desc(id)->pose.position + Vec3{jitter, 0, 0});
        }
    }
    const float t = static_cast<float>(frame) * 0.05f;
    const Vec3 input = normalised({std::cos(t), 0, std::sin(t * 0.7f)});
    s.world.moveCharacter(s.player, input * 7.0f * kStepSeconds);
    for (std::size_t i = 0; i < s.walkers.size(); ++i) {
        const Vec3 p = s.world.desc(s.walkers[i])->pose.position + s.headings[i] * 2.5f * kStepSeconds;
        s.world.setPosition(s.walkers[i], bounce(p, s.headings[i], s.half));
    }
    s.events += s.world.resolveTriggers().size();
    for (const Vec3& probe : s.probes) s.queryHits += s.world.overlapSphere(probe, 1.5f, s.hits);
}

void runSteps(benchmark::State& state, bool shakeAll) {
    Random rng(2024);
    Scene scene;
    build(scene, static_cast<int>(state.range(0)), rng);
    int frame = 0;
    for (; frame < 300; ++frame) step(scene, frame, shakeAll);  // buffers reach their steady size
    scene.events = 0;
    scene.queryHits = 0;
    const std::uint64_t allocsBefore = bench::allocationCount();
    std::int64_t steps = 0;
    for (auto _ : state) {
        step(scene, frame++, shakeAll);
        ++steps;
    }
    const double n = static_cast<double>(steps);
    state.counters["allocs_per_step"] = static_cast<double>(bench::allocationCount() - allocsBefore) / n;
    state.counters["events_per_step"] = static_cast<double>(scene.events) / n;
    state.counters["hits_per_query"] = static_cast<double>(scene.queryHits) / (n * kQueries);
    state.counters["pairs"] = static_cast<double>(scene.world.pairs().size());
}
void BM_PhysicsStep(benchmark::State& state) { runSteps(state, false); }
void BM_PhysicsStepAllMoved(benchmark::State& state) { runSteps(state, true); }
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepAllMoved)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Remembers each run's time per step so the growth ratio can be printed at the end.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace
}  // namespace wr::physics

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    wr::physics::GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto small = reporter.times.find("BM_PhysicsStep/1000");
    const auto large = reporter.times.find("BM_PhysicsStep/10000");
    if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0.0) {
        std::printf("growth 1000 -> 10000 colliders: %.2fx per step (goal: under 12x)\n",
                    large->second / small->second);
    }
    benchmark::Shutdown();
    return 0;
}
