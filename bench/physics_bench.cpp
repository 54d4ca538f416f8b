// One physics step as the game drives it (a few movers, triggers, 100 sensor queries) at growing
// sizes: the bare world, and the same through scene objects, components and the frame loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/core/random.h"
#include "platform/physics/character_mover_component.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/scene_physics.h"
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
// Its growth is a goal: repeated, so that the fastest of each size (see GrowthReporter) is
// compared, not whichever run a busy neighbour slowed.
BENCHMARK(BM_PhysicsStepAllMoved)->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wr::physics

namespace wr::scenebench {
namespace {

using physics::kQueries;
using physics::kStepSeconds;
using physics::kWalkers;

// Walks back and forth by hand-set positions, as navigation moves patients.
struct Walker : Component {
    Walker() : Component(kPhysicsStep) {}
    Vec3 heading{};
    float half = 0.0f;
    void onPhysics() override {
        Vec3 p = object().position() + heading * 2.5f * kStepSeconds;
        if (std::fabs(p.x) > half) heading.x = -heading.x;
        if (std::fabs(p.z) > half) heading.z = -heading.z;
        object().setPosition(p);
    }
};

// Steers the player through its mover.
struct Steer : Component {
    Steer() : Component(kPhysicsStep) {}
    CharacterMover* mover = nullptr;
    int step = 0;
    void onPhysics() override {
        const float t = static_cast<float>(step++) * 0.05f;
        mover->Move(normalised({std::cos(t), 0, std::sin(t * 0.7f)}) * 7.0f * kStepSeconds);
    }
};

// One sphere query per physics step, as a bed or a patient senses its surroundings.
struct Sensor : Component {
    Sensor() : Component(kPhysicsStep) {}
    std::vector<Collider*> hits;
    std::size_t* total = nullptr;
    void onCreate() override { hits.reserve(64); }
    void onPhysics() override { *total += physics::OverlapSphere(engine(), object().position(), 1.5f, hits); }
};

// Counts trigger events, so delivery reaches a real handler.
struct Counter : Component {
    Counter() : Component(kTriggerEvents) {}
    std::size_t* total = nullptr;
    void onTriggerEnter(Collider&) override { ++*total; }
    void onTriggerStay(Collider&) override { ++*total; }
    void onTriggerExit(Collider&) override { ++*total; }
};

struct World {
    Engine engine;
    ScenePhysics physics{engine};
    std::size_t queryHits = 0;
    std::size_t events = 0;
};

Collider& addCollider(World& w, GameObject& o, ColliderShape shape, bool trigger, Vec3 size) {
    auto& c = o.addComponent<Collider>("Collider");
    c.shape = shape;
    c.isTrigger = trigger;
    c.size = size;
    c.radius = size.x * 0.5f;
    c.height = size.y;
    if (trigger) o.addComponent<Counter>("Counter").total = &w.events;
    return c;
}

void build(World& w, int count, Random& rng) {
    Scene& scene = w.engine.scene;
    const float half = 0.5f * std::sqrt(physics::kAreaPerCollider * static_cast<float>(count));
    auto spot = [&]() { return Vec3{rng.rangeFloat(-half, half), 1.0f, rng.rangeFloat(-half, half)}; };
    for (int i = 0; i < count; ++i) {
        GameObject& o = scene.createObject("C" + std::to_string(i));
        o.setPosition(spot());
        o.setEulerAngles({0, rng.rangeFloat(0, 360), 0});
        o.setLayer(rng.range(0, 6));
        const int kind = rng.range(0, 8);
        if (kind < 2) addCollider(w, o, kind == 0 ? ColliderShape::Sphere : ColliderShape::Box, true, {3, 2, 3});
        else if (kind < 5) addCollider(w, o, ColliderShape::Box, false, {rng.rangeFloat(0.4f, 4), 2, rng.rangeFloat(0.4f, 2)});
        else if (kind < 7) addCollider(w, o, ColliderShape::Capsule, kind == 6, {0.8f, 1.8f, 0.8f});
        else addCollider(w, o, ColliderShape::Sphere, false, {1, 1, 1});
        scene.place(o);
    }
    GameObject& player = scene.createObject("Player");
    player.setPosition(spot());
    addCollider(w, player, ColliderShape::Capsule, false, {1, 2, 1});
    player.addComponent<Steer>("Steer").mover = &player.addComponent<CharacterMover>("CharacterMover");
    scene.place(player);
    for (int i = 0; i < kWalkers; ++i) {
        GameObject& o = scene.createObject("W" + std::to_string(i));
        o.setPosition(spot());
        addCollider(w, o, ColliderShape::Capsule, false, {0.8f, 1.8f, 0.8f});
        auto& walker = o.addComponent<Walker>("Walker");
        walker.heading = normalised({rng.rangeFloat(-1, 1), 0, rng.rangeFloat(-1, 1)});
        walker.half = half;
        scene.place(o);
    }
    for (int i = 0; i < kQueries; ++i) {
        GameObject& o = scene.createObject("S" + std::to_string(i));
        o.setPosition(spot());
        o.addComponent<Sensor>("Sensor").total = &w.queryHits;
        scene.place(o);
    }
}

void BM_ScenePhysicsStep(benchmark::State& state) {
    Random rng(2024);
    World w;
    build(w, static_cast<int>(state.range(0)), rng);
    // One frame of 0.02 s runs exactly one physics step; 300 of them let buffers settle.
    for (int i = 0; i < 300; ++i) w.engine.frame(kStepSeconds);
    w.events = 0;
    w.queryHits = 0;
    const std::uint64_t allocsBefore = bench::allocationCount();
    std::int64_t steps = 0;
    for (auto _ : state) {
        w.engine.frame(kStepSeconds);
        ++steps;
    }
    const double n = static_cast<double>(steps);
    state.counters["allocs_per_step"] = static_cast<double>(bench::allocationCount() - allocsBefore) / n;
    state.counters["events_per_step"] = static_cast<double>(w.events) / n;
    state.counters["hits_per_query"] = static_cast<double>(w.queryHits) / (n * kQueries);
    state.counters["colliders"] = static_cast<double>(w.physics.colliderCount());
}
BENCHMARK(BM_ScenePhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A money pile: a trigger whose handler only cares about the player.
struct Pile : Component {
    Pile() : Component(kTriggerEvents) {}
    std::size_t* total = nullptr;
    void onTriggerEnter(Collider&) override { ++*total; }
};

constexpr int kPlayerLayer = 1;
constexpr int kPileLayer = 4;
constexpr int kPatientLayer = 2;

// Piles heaped on one desk that nobody collects, beside a ward of walkers and sensors; the
// piles hear the player only (`hearAll` false) or, as before layers were named, everything.
void buildPiles(World& w, int piles, bool hearAll) {
    Scene& scene = w.engine.scene;
    Random rng(7);
    auto triggerBox = [&](const std::string& name, Vec3 at, Vec3 size) -> GameObject& {
        GameObject& o = scene.createObject(name);
        o.setPosition(at);
        o.setLayer(kPileLayer);
        auto& c = o.addComponent<Collider>("Collider");
        c.isTrigger = true;
        c.size = size;
        return o;
    };
    for (int i = 0; i < piles; ++i) {
        GameObject& o = triggerBox("Pile" + std::to_string(i),
                                   {0.01f * static_cast<float>(i % 7), 1.0f + 0.002f * static_cast<float>(i), 0},
                                   {0.6f, 0.2f, 0.4f});
        auto& pile = o.addComponent<Pile>("Pile");
        pile.total = &w.events;
        if (!hearAll) pile.hearLayers(physics::layerBit(kPlayerLayer));
        scene.place(o);
    }
    // The desk's zone hears the player, who stands elsewhere.
    GameObject& desk = triggerBox("Desk", {}, {3, 2, 3});
    auto& deskCounter = desk.addComponent<Counter>("Counter");
    deskCounter.total = &w.events;
    deskCounter.hearLayers(physics::layerBit(kPlayerLayer));
    scene.place(desk);
    GameObject& player = scene.createObject("Player");
    player.setPosition({12, 1, 12});
    player.setLayer(kPlayerLayer);
    addCollider(w, player, ColliderShape::Capsule, false, {1, 2, 1});
    scene.place(player);
    // Patients walking the ward away from the desk, and beds sensing them.
    for (int i = 0; i < kWalkers; ++i) {
        GameObject& o = scene.createObject("W" + std::to_string(i));
        o.setPosition({rng.rangeFloat(10, 30), 1, rng.rangeFloat(-10, 10)});
        o.setLayer(kPatientLayer);
        addCollider(w, o, ColliderShape::Capsule, true, {0.8f, 1.8f, 0.8f});
        auto& walker = o.addComponent<Walker>("Walker");
        walker.heading = normalised({rng.rangeFloat(-1, 1), 0, rng.rangeFloat(-1, 1)});
        walker.half = 30;
        scene.place(o);
    }
    for (int i = 0; i < 20; ++i) {
        GameObject& o = scene.createObject("S" + std::to_string(i));
        o.setPosition({rng.rangeFloat(10, 30), 1, rng.rangeFloat(-10, 10)});
        o.addComponent<Sensor>("Sensor").total = &w.queryHits;
        scene.place(o);
    }
}

void runPiles(benchmark::State& state, bool hearAll) {
    World w;
    buildPiles(w, static_cast<int>(state.range(0)), hearAll);
    for (int i = 0; i < 50; ++i) w.engine.frame(kStepSeconds);
    w.events = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        w.engine.frame(kStepSeconds);
        ++steps;
    }
    const double n = static_cast<double>(steps);
    state.counters["events_per_step"] = static_cast<double>(w.events) / n;
    state.counters["pairs"] = static_cast<double>(w.physics.world().pairs().size());
    state.counters["shape_tests"] = static_cast<double>(w.physics.world().lastResolve().shapeTests);
}
void BM_RestingPiles(benchmark::State& state) { runPiles(state, false); }
void BM_RestingPilesHearingAll(benchmark::State& state) { runPiles(state, true); }
BENCHMARK(BM_RestingPiles)->Arg(0)->Arg(300)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
// What every pile pairing with every other cost: quadratic, so only small heaps.
BENCHMARK(BM_RestingPilesHearingAll)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wr::scenebench

namespace wr::physics {
namespace {

// Remembers each run's time per step so the growth ratio can be printed at the end. With
// --benchmark_repetitions the fastest repetition counts: on a shared machine the slow ones
// measure the neighbours, and they slow the large sizes (whose data lives in the shared cache)
// far more than the small ones.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            // Name and arguments only: repeated runs share them.
            const std::string& args = r.run_name.args;
            const std::string name = r.run_name.function_name + (args.empty() ? "" : "/" + args);
            const double t = r.GetAdjustedRealTime();
            const auto it = times.find(name);
            if (it == times.end() || t < it->second) times[name] = t;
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
    for (const char* name : {"BM_PhysicsStep", "BM_PhysicsStepAllMoved", "BM_ScenePhysicsStep"}) {
        const auto small = reporter.times.find(std::string(name) + "/1000");
        const auto large = reporter.times.find(std::string(name) + "/10000");
        if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0.0) {
            std::printf("%s growth 1000 -> 10000 colliders: %.2fx per step (goal: under 12x)\n", name,
                        large->second / small->second);
        }
    }
    // Resting piles should cost about nothing each: the frame stays near its cost without them.
    const auto none = reporter.times.find("BM_RestingPiles/0");
    const auto heap = reporter.times.find("BM_RestingPiles/10000");
    if (none != reporter.times.end() && heap != reporter.times.end() && none->second > 0.0) {
        std::printf("BM_RestingPiles 10000 piles against none: %.2fx per step\n", heap->second / none->second);
    }
    benchmark::Shutdown();
    return 0;
}
