// Frame cost of the patient loop: the real hospital with seven patients on their road, for a new
// player and with everything bought and the helper hired, and a stress ward of 200 beds and
// 1,000 patients; heap allocations per frame beside each.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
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
#include "platform/nav/nav_geometry.h"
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

template <class Setup>
void measure(benchmark::State& state, const std::string& dataDir, std::size_t keep, Setup setup,
             const char* prefs = nullptr) {
    Ward w;
    if (!openWard(w, dataDir, prefs) || !setup(w)) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    std::uint64_t allocs = 0, frames = 0, quietAllocs = 0, quietFrames = 0;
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
    state.counters["patients"] = static_cast<double>(w.customers->ListCustomer.size());
    if (const game::Manager_Game* gm = game::Manager_Game::Instance) {
        state.counters["currency"] = gm->Currency;
        if (const game::Manager_Upgrades* beds = gm->ManagerUpgrades.get())
            state.counters["beds"] = static_cast<double>(beds->ListEmptyHospitalBeds.size() + beds->ListFullHospitalBeds.size());
    }
    state.counters["quiet_share"] = static_cast<double>(quietFrames) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0.0;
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

// 200 beds on a large floor north of the hospital and 1,000 patients walking to them.
void BM_StressWard(benchmark::State& state) {
    measure(state, "/tmp/wardround-bench-stress", 0, [](Ward& w) {
        Scene& scene = w.session.engine.scene;
        GameObject& field = scene.createObject("StressFloor");
        auto& floor = field.addComponent<NavFloor>("NavFloor");
        floor.center = {0, -0.1f, 45};
        floor.size = {120, 0.2f, 110};
        scene.place(field);
        game::Manager_Game* gm = game::Manager_Game::Instance;
        gm->Max_Patient_Limit = 1000;
        game::Manager_Upgrades& beds = *gm->ManagerUpgrades;
        int id = 100;
        while (beds.ListEmptyHospitalBeds.size() + beds.ListFullHospitalBeds.size() < 200) {
            const int n = id - 100;
            GameObject& pad = scene.createObject("StressPad_" + std::to_string(n));
            pad.setPosition({-45.0f + static_cast<float>(n % 20) * 4.5f, 0, 20.0f + static_cast<float>(n / 20) * 6.0f});
            scene.place(pad);
            if (!beds.CreateHospitalBed(pad, 5, {0, 0, 0}, id++)) {
                w.error = "the bed template cannot be copied";
                return false;
            }
        }
        if (!spawnUpTo(w, 1000)) return false;
        runFrames(w, 5 * 60, 0);
        return true;
    });
}
BENCHMARK(BM_StressWard)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
