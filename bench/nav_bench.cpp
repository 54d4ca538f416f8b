// Cost of building a hospital-sized walkable surface, of one crowd step, and of the same on the real level.
#include <benchmark/benchmark.h>

#include <DetourAlloc.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/core/random.h"
#include "platform/level/level.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/scene_navigation.h"
#include "support/alloc_counter.h"

namespace {

using namespace wr;
using namespace wr::nav;

// Detour allocates through its own hook, not operator new; count those too.
std::atomic<std::uint64_t> g_detourAllocations{0};
// Relaxed order is enough because only the total matters and no other data is published through
// it. The block comes from malloc, so it must be released by detourFree and not by operator
// delete.
void* countedDetourAlloc(std::size_t size, dtAllocHint) {
    g_detourAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void detourFree(void* p) { std::free(p); }
// Initialising this constant runs the lambda during static initialisation, ahead of the
// benchmarks, so Detour's allocations are counted from the first surface on. Both hooks are set in
// one call to keep allocation and release matched.
const bool g_hooked = [] {
    dtAllocSetCustom(countedDetourAlloc, detourFree);
    return true;
}();

std::uint64_t allAllocations() { return bench::allocationCount() + g_detourAllocations.load(); }

// A random walkable point within x in [-halfX, halfX], z in [-halfZ, halfZ].
Vec3 walkableSpot(Random& rng, const nav::NavSurface& surface, float halfX, float halfZ) {
    // Draws again until a point lands on walkable ground, so the surface must have some inside the
    // rectangle for this loop to end.
    for (;;) {
        const Vec3 p{rng.rangeFloat(-halfX, halfX), 0, rng.rangeFloat(-halfZ, halfZ)};
        if (surface.isWalkable(p)) return p;
    }
}

// Times navigation phases of 1/60 s; between them (untimed) agents that `done` says are there
// get a new goal from `spot`.
template <class Done, class Spot>
void timePhases(benchmark::State& state, Engine& engine, SceneNavigation& nav,
                const std::vector<NavAgent*>& agents, Done done, Spot spot) {
    // One second of simulated walking before anything is counted, so the first response to the
    // agents' initial goals is not in the figures.
    for (int i = 0; i < 60; ++i) nav.navigationStep(engine, 1.0f / 60.0f);
    std::uint64_t allocations = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const std::uint64_t before = allAllocations();
        nav.navigationStep(engine, 1.0f / 60.0f);
        allocations += allAllocations() - before;
        ++steps;
        // New goals are handed out with the clock stopped and after the allocation difference is
        // taken, so neither figure includes the SetDestination calls or the search for a walkable
        // spot.
        state.PauseTiming();
        for (NavAgent* a : agents)
            if (done(*a)) a->SetDestination(spot());
        state.ResumeTiming();
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps ? steps : 1));
}

// Takes half extents in x and z but the full height, and lifts the centre by half of it so the box
// stands on y = 0. For example, box(0, 19.8f, 20, 0.2f, 3) gives centre (0, 1.5, 19.8) and half
// extents (20, 1.5, 0.2): a wall 40 long and 3 high.
NavBox box(float x, float z, float hx, float hz, float height, float yaw = 0.0f) {
    return NavBox{{x, height * 0.5f, z}, {hx, height * 0.5f, hz}, yaw};
}

// A 40 x 40 ward: outer walls with a door gap, an inner wall, beds, desks and a few turned cabinets.
NavBuildInput hospital() {
    NavBuildInput in;
    // The floor's centre is 0.1 below zero with a half height of 0.1, which puts its top at y = 0,
    // where the obstacles stand. The door is the space between the two walls at z = -19.8: centred
    // at x = -11 and 11 with half length 9, they end at -2 and 2 and leave a gap 4 wide.
    in.floors.push_back(NavBox{{0, -0.1f, 0}, {20, 0.1f, 20}, 0.0f});
    in.obstacles = {
        box(0, 19.8f, 20, 0.2f, 3),   box(-19.8f, 0, 0.2f, 20, 3),  box(19.8f, 0, 0.2f, 20, 3),
        box(-11, -19.8f, 9, 0.2f, 3), box(11, -19.8f, 9, 0.2f, 3),  box(-6, 4, 8, 0.15f, 3),
        box(-14, 10, 1, 2, 0.8f),     box(-10, 10, 1, 2, 0.8f),     box(-6, 10, 1, 2, 0.8f),
        box(-2, 10, 1, 2, 0.8f),      box(8, 12, 2.5f, 1, 1),       box(12, -6, 1.5f, 0.6f, 1, 30),
        box(0, -8, 3, 1, 1),          box(-12, -10, 0.5f, 0.5f, 2, 45), box(14, 6, 0.8f, 1.6f, 1.5f, -20),
    };
    return in;
}

void BM_BuildHospitalSurface(benchmark::State& state) {
    const NavBuildInput in = hospital();
    // One surface object is built again on each pass, so from the second pass on the time includes
    // replacing the previous result.
    NavSurface surface;
    for (auto _ : state) {
        const bool ok = surface.build(in, nullptr);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["polys"] = surface.polyCount();
}
BENCHMARK(BM_BuildHospitalSurface)->Unit(benchmark::kMillisecond);

Vec3 randomWalkable(const NavSurface& surface, Random& rng) {
    for (;;) {
        // The outer walls' inner faces are at 19.6, so a range of 19 keeps the draws inside them;
        // the obstacles within are what isWalkable has to reject.
        const Vec3 p{rng.rangeFloat(-19, 19), 0, rng.rangeFloat(-19, 19)};
        if (surface.isWalkable(p)) return p;
    }
}

void BM_CrowdUpdate(benchmark::State& state) {
    NavSurface surface;
    if (!surface.build(hospital(), nullptr)) {
        state.SkipWithError("hospital surface did not build");
        return;
    }
    // The crowd works on this surface, which is declared first and therefore outlives it.
    NavCrowd crowd(surface);
    // A fixed seed repeats the same speeds, starts and first goals for a given agent count, so
    // runs can be compared. Speeds fall between 2.5 and 4.
    Random rng(7);
    std::vector<AgentId> ids;
    for (int i = 0; i < state.range(0); ++i) {
        AgentParams params;
        params.speed = 2.5f + rng.rangeFloat(0, 1.5f);
        params.radius = 0.4f;
        ids.push_back(crowd.addAgent(randomWalkable(surface, rng), params));
        crowd.setDestination(ids.back(), randomWalkable(surface, rng));
    }
    // Settle the first path searches so the figures are the steady state.
    for (int i = 0; i < 60; ++i) crowd.update(1.0f / 60.0f);
    std::uint64_t allocations = 0;
    std::int64_t updates = 0;
    for (auto _ : state) {
        const std::uint64_t before = allAllocations();
        crowd.update(1.0f / 60.0f);
        allocations += allAllocations() - before;
        ++updates;
        state.PauseTiming();
        // Agents that have arrived are sent on again, untimed, since a crowd left standing at its
        // goals would make later updates cheaper than the steady state being measured.
        for (const AgentId id : ids)
            if (crowd.hasArrived(id)) crowd.setDestination(id, randomWalkable(surface, rng));
        state.ResumeTiming();
    }
    state.counters["allocs_per_update"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(updates ? updates : 1));
}
BENCHMARK(BM_CrowdUpdate)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The shipped level, loaded and started as a run does, with the navigation system attached.
struct LoadedHospital {
    // Declaration order matters: the engine keeps a pointer to `nav` and the level is constructed
    // from `registry` and `engine.ui`, so each is declared before its user and destroyed after it.
    SceneNavigation nav;
    Engine engine;
    ComponentRegistry registry;
    Level level{registry, engine.ui};
    bool ok = false;

    // Types are registered before the level that needs them is loaded, and the surface is built
    // last, from the started scene. `ok` first holds the result of the load and then that of the
    // build, so callers must check it before using the surface.
    LoadedHospital() {
        app::registerAllTypes(registry, engine.ui);
        engine.navigation = &nav;
        ok = level.load(WR_SOURCE_DIR "/content/levels/hospital.json", engine.scene, nullptr);
        if (!ok) return;
        level.start(engine.scene);
        ok = nav.rebuild(engine);
    }
};

// What buying an area costs: gathering the markers of the real level and rebuilding its surface.
void BM_RebuildHospitalLevel(benchmark::State& state) {
    LoadedHospital h;
    if (!h.ok) {
        state.SkipWithError("hospital level did not load or build");
        return;
    }
    // The constructor has already built the surface once, so every timed pass is a rebuild over an
    // existing one, as when an area is bought in play.
    for (auto _ : state) {
        const bool ok = h.nav.rebuild(h.engine);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["polys"] = h.nav.surface().polyCount();
}
BENCHMARK(BM_RebuildHospitalLevel)->Unit(benchmark::kMillisecond);

// One navigation phase of the real level with agents walking between random points.
void BM_HospitalNavigationPhase(benchmark::State& state) {
    LoadedHospital h;
    if (!h.ok) {
        state.SkipWithError("hospital level did not load or build");
        return;
    }
    Random rng(11);
    // Captures by reference and asks for the surface on each call; the rectangle of 28 x 22 must
    // contain walkable ground.
    auto spot = [&] { return walkableSpot(rng, h.nav.surface(), 14, 11); };
    std::vector<NavAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = h.engine.scene.createObject("Walker_" + std::to_string(i));
        const Vec3 p = spot();
        // The position is set before the object is placed in the scene and given a goal, so the
        // agent begins at the walkable spot and not at the origin.
        o.setPosition({p.x, 1.06f, p.z});
        agents.push_back(&o.addComponent<NavAgent>());
        h.engine.scene.place(o);
        agents.back()->SetDestination(spot());
    }
    timePhases(state, h.engine, h.nav, agents, [](const NavAgent& a) { return a.remainingDistance() == 0.0f; }, spot);
}
BENCHMARK(BM_HospitalNavigationPhase)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// A stress level: 1,000 patients walking a 60 x 60 ward between rows of beds, through the scene's navigation.
void BM_StressNavigationPhase(benchmark::State& state) {
    // Declared before the engine that will point to it, so it is still alive when the engine is
    // destroyed, on the early return as well.
    SceneNavigation nav;
    Engine engine;
    engine.navigation = &nav;
    Scene& scene = engine.scene;
    GameObject& floor = scene.createObject("Floor");
    auto& f = floor.addComponent<NavFloor>();
    f.center = {0, -0.1f, 0};
    // Sizes here are full extents, unlike the half extents of NavBox: 60 means x and z from -30 to
    // 30, and 0.2 around y = -0.1 puts the top at 0.
    f.size = {60, 0.2f, 60};
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 20; ++col) {
            GameObject& bed = scene.createObject("Bed_" + std::to_string(row * 20 + col), &floor);
            // Columns run from x = -28.5 to 28.5 and rows from z = -27 to 27. With beds 1.2 wide
            // and 2.2 long, the free space is 1.8 between neighbours and 3.8 between rows.
            bed.setLocalPosition({-28.5f + 3.0f * static_cast<float>(col), 0, -27 + 6.0f * static_cast<float>(row)});
            auto& o = bed.addComponent<NavObstacle>();
            o.center = {0, 0.4f, 0};
            o.size = {1.2f, 0.8f, 2.2f};
        }
    }
    // The beds are children of the floor, so placing it once they are all attached brings in the
    // whole ward, which has to happen before the rebuild gathers its markers.
    scene.place(floor);
    if (!nav.rebuild(engine)) {
        state.SkipWithError("stress surface did not build");
        return;
    }
    Random rng(5);
    auto spot = [&] { return walkableSpot(rng, nav.surface(), 29, 29); };
    std::vector<NavAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = scene.createObject("Patient_" + std::to_string(i));
        const Vec3 p = spot();
        o.setPosition({p.x, 1.06f, p.z});
        NavAgent& a = o.addComponent<NavAgent>();
        a.radius = 0.4f;
        a.stoppingDistance = 0.5f;
        agents.push_back(&a);
        scene.place(o);
        a.SetDestination(spot());
    }
    // The limit of 1 lies above the stopping distance of 0.5, so an agent that halts short of its
    // goal still counts as arrived: 0.5 left earns a new goal, 1.2 does not. A distance of exactly
    // 0 is excluded, unlike in the hospital benchmark, where it is the test.
    const auto arrived = [](const NavAgent& a) {
        const float left = a.remainingDistance();
        return left > 0.0f && left < 1.0f;
    };
    timePhases(state, engine, nav, agents, arrived, spot);
    state.counters["agents"] = static_cast<double>(nav.agentsWalked());
    // Detaches the navigation system before the locals are torn down, so the engine's destruction
    // cannot reach it through this pointer.
    engine.navigation = nullptr;
}
BENCHMARK(BM_StressNavigationPhase)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
