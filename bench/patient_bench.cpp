// Frame cost of the patient loop: the real hospital with seven patients on their road, for a new
// player and with everything bought and the helper hired, and a stress ward of 200 beds and
// 1,000 to 5,000 patients beside Detour's bare crowd of as many; heap allocations per frame beside each.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/game_session.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_Game.h"
#include "game/patients/Controller_Customer.h"
#include "game/patients/Manager_Customers.h"
#include "game/player/Controller_Player.h"
#include "platform/physics/character_mover_component.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/scene_navigation.h"
#include "platform/prefs/prefs_store.h"
#include "support/alloc_counter.h"
#include "support/stored_state.h"

namespace {

using namespace wr;
using game::Controller_Player;
using game::ECustomerStatus;

constexpr double kFrame = 1.0 / 60.0;

// No one fetches: a seated patient whose hand-over is allowed is treated at once, so patients
// keep walking, lying, paying and leaving.
int treatSeated(game::Manager_Customers& customers) {
    int treated = 0;
    for (const Ref<game::Controller_Customer>& c : customers.ListCustomer) {
        if (!c || c->currentCustomerStatus != ECustomerStatus::RESTORATION || !c->_IS_SEAT_DONE) continue;
        c->TreatCustomer();
        ++treated;
    }
    return treated;
}

struct Ward {
    app::GameSession session;
    game::Manager_Customers* customers = nullptr;
    std::string error;
};

// `prefs`, when given, is the stored state the run starts from.
bool openWard(Ward& w, const std::string& dataDir, const char* prefs = nullptr) {
    bench::freshDataDir(dataDir, prefs);
    app::Options options;
    options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
    options.dataDir = dataDir;
    if (!w.session.open(options, &w.error)) return false;
    w.session.start();
    w.session.frame(kFrame);  // first-frame steps: the bed lists and the first patient
    game::Manager_Game* gm = game::Manager_Game::Instance;
    if (!gm || !gm->ManagerCustomers || !gm->ManagerUpgrades) {
        w.error = "the level has no game manager with its bed and patient managers";
        return false;
    }
    w.customers = gm->ManagerCustomers.get();
    // The player staffs the desk, so payments leave piles that fly to it and are collected.
    GameObject* zone = w.session.engine.scene.find("Hospital/CashDesk/Cashier_Zone");
    Controller_Player* player = gm->Player.get();
    if (!zone || !player) {
        w.error = "the level has no cash desk zone or no player";
        return false;
    }
    CharacterMover* mover = player->characterMover.get();
    if (mover) mover->setEnabled(false);
    player->object().setPosition(zone->position() + Vec3{0.0f, 1.06f, 0.0f});
    if (mover) mover->setEnabled(true);
    return true;
}

bool spawnUpTo(Ward& w, std::size_t count) {
    while (w.customers->ListCustomer.size() < count) {
        if (!w.customers->SpawnCustomer()) {
            w.error = "the patient template cannot be copied";
            return false;
        }
    }
    return true;
}

// One frame, treating seated patients as they become ready and spawning again whenever
// fewer than `keep` live, as bought beds would bring them.
void stepWard(Ward& w, std::size_t keep) {
    if (w.customers->ListCustomer.size() < keep) w.customers->SpawnCustomer();
    treatSeated(*w.customers);
    w.session.frame(kFrame);
}

void runFrames(Ward& w, int frames, std::size_t keep) {
    for (int i = 0; i < frames; ++i) stepWard(w, keep);
}

const game::Controller_Customer* newest(const game::Manager_Customers& customers) {
    return customers.ListCustomer.empty() ? nullptr : customers.ListCustomer.back().get();
}

std::size_t fullBeds() {
    const game::Manager_Game* gm = game::Manager_Game::Instance;
    return gm && gm->ManagerUpgrades ? gm->ManagerUpgrades->ListFullHospitalBeds.size() : 0;
}

// A fingerprint of the stored values, read without allocating: it moves whenever a frame saves.
std::uint64_t storedFingerprint(const PrefsStore& prefs) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const auto& [key, value] : prefs.ints()) mix(static_cast<std::uint32_t>(value)), mix(key.size());
    for (const auto& [key, value] : prefs.floats()) mix(std::bit_cast<std::uint32_t>(value)), mix(key.size());
    return h;
}

// Heap in use now (malloc's own figure, so Detour's allocations are in it too), MB.
double heapInUseMB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// Highest resident set of the process so far, MB (it only grows, so read it per case in a run of increasing sizes).
double peakRssMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// CPU time of this thread so far, seconds.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the measured frames; returns their mean CPU time (seconds), 0 when the setup failed.
template <class Setup>
double measure(benchmark::State& state, const std::string& dataDir, std::size_t keep, Setup setup,
               const char* prefs = nullptr) {
    Ward w;
    if (!openWard(w, dataDir, prefs) || !setup(w)) {
        state.SkipWithError(w.error.c_str());
        return 0.0;
    }
    std::uint64_t allocs = 0, frames = 0, quietAllocs = 0, quietFrames = 0;
    const double cpuBefore = threadCpuSeconds();
    for (auto _ : state) {
        const std::size_t objectsBefore = w.session.engine.scene.objectCount();
        const game::Controller_Customer* newestBefore = newest(*w.customers);
        const std::uint64_t storedBefore = storedFingerprint(w.session.engine.prefs);
        const std::size_t fullBefore = fullBeds();
        const std::uint64_t before = bench::allocationCount();
        stepWard(w, keep);
        const std::uint64_t made = bench::allocationCount() - before;
        allocs += made;
        ++frames;
        // Frames in which no patient came, went or lay down and nothing was saved: the steady state of the loop.
        if (w.session.engine.scene.objectCount() == objectsBefore && newest(*w.customers) == newestBefore &&
            storedFingerprint(w.session.engine.prefs) == storedBefore && fullBeds() == fullBefore) {
            quietAllocs += made;
            ++quietFrames;
        }
    }
    const double cpuPerFrame = (threadCpuSeconds() - cpuBefore) / static_cast<double>(frames ? frames : 1);
    state.counters["patients"] = static_cast<double>(w.customers->ListCustomer.size());
    if (const game::Manager_Game* gm = game::Manager_Game::Instance) {
        state.counters["currency"] = gm->Currency;
        if (const game::Manager_Upgrades* beds = gm->ManagerUpgrades.get())
            state.counters["beds"] = static_cast<double>(beds->ListEmptyHospitalBeds.size() + beds->ListFullHospitalBeds.size());
    }
    state.counters["quiet_share"] = static_cast<double>(quietFrames) / static_cast<double>(frames);
    state.counters["heap_MB"] = heapInUseMB();
    state.counters["peak_rss_MB"] = peakRssMB();
    // Room the patients' hit lists hold between them against the most any one holds now.
    std::size_t room = 0, most = 0;
    for (const Ref<game::Controller_Customer>& c : w.customers->ListCustomer) {
        if (!c) continue;
        room += c->hitColliders.capacity();
        most = std::max(most, c->hitColliders.size());
    }
    state.counters["hit_room_sum"] = static_cast<double>(room);
    state.counters["hit_most"] = static_cast<double>(most);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0.0;
    return cpuPerFrame;
}

// The real hospital with seven patients: spawned at once, then on their road for 30 s.
void BM_HospitalWithSevenPatients(benchmark::State& state) {
    measure(state, "/tmp/wardround-bench-patients", 7, [](Ward& w) {
        if (!spawnUpTo(w, 7)) return false;
        runFrames(w, 30 * 60, 7);
        return true;
    });
}
BENCHMARK(BM_HospitalWithSevenPatients)->Unit(benchmark::kMicrosecond);

// The whole hospital bought, the helper on its rounds among seven patients; measured from two
// minutes in, past the first growth of the twelve beds' query buffers.
void BM_FullHospitalWithHelper(benchmark::State& state) {
    measure(
        state, "/tmp/wardround-bench-full", 7,
        [](Ward& w) {
            const GameObject* helper = w.session.engine.scene.find("Hospital/Helper_AI");
            if (!helper || !helper->activeInHierarchy()) {
                w.error = "the hired helper is not in play";
                return false;
            }
            if (!spawnUpTo(w, 7)) return false;
            runFrames(w, 120 * 60, 7);
            return true;
        },
        bench::kFullHospitalPrefs);
}
BENCHMARK(BM_FullHospitalWithHelper)->Unit(benchmark::kMicrosecond);

// The stress ward: 200 beds in a block north of the hospital, and every patient past the beds
// at one of many waiting places of kPerPlace each, further north, so that each patient meets
// as many others whatever their number. Patients start beside their target rather than all at
// the door at once, so the measured frames are the ward's steady state and not its arrival.
constexpr int kStressBeds = 200;
constexpr int kPerPlace = 40;
constexpr float kPlaceSpacing = 10.0f;
constexpr int kPlacesPerRow = 10;

struct WardSpot {
    Vec3 start;
    Vec3 target;
    int place = -1;  // waiting place, or -1 for a bed
};

Vec3 stressBedPosition(int n) {
    return {-45.0f + static_cast<float>(n % 20) * 4.5f, 0, 20.0f + static_cast<float>(n / 20) * 6.0f};
}

int stressPlaces(int patients) { return (std::max(patients - kStressBeds, 0) + kPerPlace - 1) / kPerPlace; }

Vec3 stressPlacePosition(int k) {
    return {-45.0f + static_cast<float>(k % kPlacesPerRow) * kPlaceSpacing, 0,
            86.0f + static_cast<float>(k / kPlacesPerRow) * kPlaceSpacing};
}

// Where patient `i` of the ward starts and where it heads: beside a bed for the first 200, then
// on a sunflower spiral around its waiting place (about 1.3 square units each).
WardSpot stressSpot(int i) {
    if (i < kStressBeds) {
        const Vec3 bed = stressBedPosition(i);
        return {bed + Vec3{2.2f, 0, 0}, bed, -1};
    }
    const int k = (i - kStressBeds) / kPerPlace;
    const int j = (i - kStressBeds) % kPerPlace;
    const float r = 0.65f * std::sqrt(static_cast<float>(j) + 0.5f);
    const float a = 2.39996f * static_cast<float>(j);
    const Vec3 place = stressPlacePosition(k);
    return {place + Vec3{r * std::cos(a), 0, r * std::sin(a)}, place, k};
}

// A floor reaching from the hospital to the last row of waiting places.
void addStressFloor(Scene& scene, int patients) {
    const int rows = (stressPlaces(patients) + kPlacesPerRow - 1) / kPlacesPerRow;
    const float north = std::max(100.0f, 86.0f + static_cast<float>(rows) * kPlaceSpacing);
    GameObject& field = scene.createObject("StressFloor");
    auto& floor = field.addComponent<NavFloor>("NavFloor");
    floor.center = {0, -0.1f, (north - 10.0f) * 0.5f};
    floor.size = {120, 0.2f, north + 10.0f};
    scene.place(field);
}

// Floor, beds and waiting places for `patients`, and those patients unless `spawn` is false;
// `heapBeforePatients` gets the heap in use once the floor and beds are in (MB).
bool buildStressWard(Ward& w, int patients, bool spawn = true, double* heapBeforePatients = nullptr) {
    Scene& scene = w.session.engine.scene;
    addStressFloor(scene, patients);
    game::Manager_Game* gm = game::Manager_Game::Instance;
    gm->Max_Patient_Limit = patients;
    game::Manager_Upgrades& beds = *gm->ManagerUpgrades;
    int id = 100;
    while (beds.ListEmptyHospitalBeds.size() + beds.ListFullHospitalBeds.size() < kStressBeds) {
        const int n = id - 100;
        GameObject& pad = scene.createObject("StressPad_" + std::to_string(n));
        pad.setPosition(stressBedPosition(n));
        scene.place(pad);
        if (!beds.CreateHospitalBed(pad, 5, {0, 0, 0}, id++)) {
            w.error = "the bed template cannot be copied";
            return false;
        }
    }
    std::vector<ObjectRef> places;
    for (int k = 0; k < stressPlaces(patients); ++k) {
        GameObject& place = scene.createObject("StressWaitPlace_" + std::to_string(k));
        place.setPosition(stressPlacePosition(k));
        scene.place(place);
        places.emplace_back(&place);
    }
    w.session.frame(kFrame);  // the walkable surface takes in the new floor and beds
    if (heapBeforePatients) *heapBeforePatients = heapInUseMB();
    if (!spawn) return true;
    const ObjectRef hospitalPlace = w.customers->CustomerWaitPlace;
    for (int i = static_cast<int>(w.customers->ListCustomer.size()); i < patients; ++i) {
        const WardSpot spot = stressSpot(i);
        if (spot.place >= 0) w.customers->CustomerWaitPlace = places[static_cast<std::size_t>(spot.place)];
        game::Controller_Customer* patient = w.customers->SpawnCustomer();
        if (!patient) {
            w.error = "the patient template cannot be copied";
            return false;
        }
        // Every bed is still free as they come, so the manager sends each to a bed: past the first
        // 200 they go to their waiting place instead, where Detour's bare crowd sends its agents.
        if (spot.place >= 0) patient->customerMovePlace = places[static_cast<std::size_t>(spot.place)];
        NavAgent* agent = patient->getComponent<NavAgent>();
        const float y = patient->object().position().y;
        if (!agent || !agent->Warp({spot.start.x, y, spot.start.z})) {
            w.error = "a patient cannot be placed on the stress floor";
            return false;
        }
    }
    w.customers->CustomerWaitPlace = hospitalPlace;
    return true;
}

// The ward of 1,000 as measured earlier in this run (CPU seconds a frame), for the growth figure.
double g_stressWardOf1000 = 0.0;

// Heap the patients (or agents) hold each, KB: what the heap grew by from before they came to the
// end of the measured frames, over their number.
void countHeapPer(benchmark::State& state, const char* name, double heapBeforeMB, int count) {
    state.counters[name] = (heapInUseMB() - heapBeforeMB) * 1024.0 / static_cast<double>(count);
}

// The stress ward with `range(0)` patients, measured from 5 s in. Larger wards also give their
// frame's CPU time as a multiple of the ward of 1,000 run before them (x_of_1000).
void BM_StressWard(benchmark::State& state) {
    const int patients = static_cast<int>(state.range(0));
    double heapBefore = 0.0;
    const double perFrame = measure(state, "/tmp/wardround-bench-stress", 0, [&](Ward& w) {
        if (!buildStressWard(w, patients, true, &heapBefore)) return false;
        runFrames(w, 5 * 60, 0);
        return true;
    });
    // The ward is gone by now; its heap figure was taken at the end of its frames.
    state.counters["heap_KB_per_patient"] = (state.counters["heap_MB"] - heapBefore) * 1024.0 / patients;
    if (patients == 1000) g_stressWardOf1000 = perFrame;
    else if (g_stressWardOf1000 > 0.0 && perFrame > 0.0) state.counters["x_of_1000"] = perFrame / g_stressWardOf1000;
}
BENCHMARK(BM_StressWard)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Detour's own crowd with as many agents on the stress ward's walkable surface, each starting and
// heading where the ward's patient of the same number does, with the crowd settings the game
// uses: the part of a ward frame that is walking, without any of ours around it.
void BM_RawDetourCrowd(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    Ward w;
    if (!openWard(w, "/tmp/wardround-bench-raw-crowd")) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    // The same floor and beds as the ward of as many patients, and so the same walkable surface.
    if (!buildStressWard(w, agents, false)) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    SceneNavigation* nav = SceneNavigation::of(w.session.engine);
    if (!nav || nav->surface().empty()) {
        state.SkipWithError("the stress surface did not build");
        return;
    }
    const nav::NavSurface& surface = nav->surface();
    const double heapBefore = heapInUseMB();
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd->init(agents, 1.0f, surface.detourMesh())) {
        dtFreeCrowd(crowd);
        state.SkipWithError("the Detour crowd did not start");
        return;
    }
    nav::applyGameCrowdSettings(*crowd, surface);
    const float ext[3] = {2, 4, 2};
    for (int i = 0; i < agents; ++i) {
        const WardSpot spot = stressSpot(i);
        dtCrowdAgentParams ap{};
        ap.radius = 0.5f;
        ap.height = 2.0f;
        ap.maxAcceleration = 8.0f;
        ap.maxSpeed = 3.5f;
        ap.collisionQueryRange = ap.radius * 12.0f;
        ap.pathOptimizationRange = ap.radius * 30.0f;
        ap.separationWeight = 2.0f;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE;
        const float start[3] = {spot.start.x, spot.start.y, spot.start.z};
        const int idx = crowd->addAgent(start, &ap);
        dtPolyRef ref = 0;
        float pt[3];
        const float goal[3] = {spot.target.x, spot.target.y, spot.target.z};
        surface.detourQuery()->findNearestPoly(goal, ext, crowd->getFilter(0), &ref, pt);
        if (idx < 0 || ref == 0 || !crowd->requestMoveTarget(idx, ref, pt)) {
            dtFreeCrowd(crowd);
            state.SkipWithError("an agent could not join the crowd or find its goal");
            return;
        }
    }
    for (int i = 0; i < 5 * 60; ++i) crowd->update(static_cast<float>(kFrame), nullptr);
    for (auto _ : state) crowd->update(static_cast<float>(kFrame), nullptr);
    state.counters["agents"] = agents;
    state.counters["heap_MB"] = heapInUseMB();
    countHeapPer(state, "heap_KB_per_agent", heapBefore, agents);
    state.counters["peak_rss_MB"] = peakRssMB();
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_RawDetourCrowd)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
