// The real hospital level, run from an empty data folder: the first patient walks in, lies on
// a starting bed and waits for its pill; handed one, it walks the whole road out of the door.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"
#include "game/beds/Controller_HospitalBed.h"
#include "game/beds/Controller_Treatment.h"
#include "game/beds/Manager_Treatments.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_Game.h"
#include "game/patients/Controller_Customer.h"
#include "game/patients/Door_Animation_Manager.h"
#include "game/patients/Manager_Customers.h"
#include "game/player/Controller_Player.h"
#include "platform/anim/clip_player.h"
#include "support/held.h"
#include "support/run_game.h"

namespace wr {
namespace {

using Json = nlohmann::json;

const Json& componentOf(const Json& object, const char* type) { return object.at("components").at(type); }

TEST(PatientLevel, TwentySecondsFromAnEmptyFolderLeaveTheFirstPatientOnABedWaitingForItsPill) {
    const std::string dir = test::freshDir("patient20");
    const std::string dumpPath = dir + "/dump.json";
    const test::RunResult r =
        test::runGame({"--headless", "--seconds", "20", "--data-dir", dir, "--dump-state", dumpPath});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json dump = test::readJson(dumpPath);
    ASSERT_TRUE(dump.is_object());

    const Json* gm = test::dumpedObject(dump, "GameManager");
    ASSERT_NE(gm, nullptr);
    const Json& listCustomer = componentOf(*gm, "Manager_Customers").at("ListCustomer");
    const Json& full = componentOf(*gm, "Manager_Upgrades").at("ListFullHospitalBeds");
    ASSERT_FALSE(listCustomer.empty());

    int patients = 0;
    const Json* lying = nullptr;
    for (const Json& o : dump.at("objects")) {
        if (!o.at("components").contains("Controller_Customer")) continue;
        ++patients;
        const Json& c = componentOf(o, "Controller_Customer");
        EXPECT_NE(std::find(listCustomer.begin(), listCustomer.end(), o.at("path")), listCustomer.end())
            << o.at("path") << " lives but is not listed";
        const bool onFullBed =
            c.at("hospitalBed").is_string() && std::find(full.begin(), full.end(), c.at("hospitalBed")) != full.end();
        if (c.at("currentCustomerStatus") == "RESTORATION" && onFullBed) lying = &o;
    }
    ASSERT_NE(lying, nullptr) << "no patient in RESTORATION on a bed of ListFullHospitalBeds";
    const Json& patient = componentOf(*lying, "Controller_Customer");
    EXPECT_TRUE(patient.at("_IS_SEAT_DONE").get<bool>());
    EXPECT_EQ(patient.at("customerNeededTreatmentType"), "PILL");
    // The bed lists were built before the spawner ran: the first patient went to the first bed.
    EXPECT_EQ(patient.at("hospitalBed"), "Hospital/Beds/Bed_1");
    EXPECT_TRUE(componentOf(*lying, "Animator").at("bools").at("IsPicked").get<bool>());

    const Json* bed = test::dumpedObject(dump, patient.at("hospitalBed").get<std::string>());
    ASSERT_NE(bed, nullptr);
    const Json& bedFields = componentOf(*bed, "Controller_HospitalBed");
    EXPECT_TRUE(bedFields.at("isBedFull").get<bool>());
    ASSERT_TRUE(bedFields.at("ImageTreatment").is_string());
    const Json* sign = test::dumpedObject(dump, bedFields.at("ImageTreatment").get<std::string>());
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->at("activeInHierarchy").get<bool>());
    EXPECT_EQ(componentOf(*sign, "Image").at("sprite"), bedFields.at("ImageTreatmentPill"));
    EXPECT_EQ(bedFields.at("ImageTreatmentPill"), "Pill");

    // Nobody can have left untreated, so every patient ever made is still here.
    EXPECT_EQ(patients, static_cast<int>(listCustomer.size()));
    const Json& ints = dump.at("prefs").at("int");
    EXPECT_EQ(ints.value("PATIENT_TYPE_EMERGENCY", 0), patients);
    EXPECT_EQ(ints.value("PATIENT_TYPE_VIP", 0), patients);

    // The patient came in through the entrance, which closed behind it.
    const Json* door = test::dumpedObject(dump, "Hospital/EntranceDoor");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(componentOf(*door, "Door_Animation_Manager").at("IS_DoorOpen").get<bool>());
    EXPECT_EQ(componentOf(*door, "Door_Animation_Manager").at("Cust_Count"), 0);
    EXPECT_EQ(componentOf(*door, "ClipPlayer").at("lastClip"), "Main_door_close_anim");
    EXPECT_EQ(componentOf(*door, "ClipPlayer").at("playCount"), 2);
}

// The real level in this process, so the test can hand the player an item and steer it.
class HospitalRoad : public ::testing::Test {
protected:
    app::GameSession session;
    Engine& engine = session.engine;
    game::Manager_Game* game = nullptr;
    game::Manager_Customers* customers = nullptr;
    game::Manager_Upgrades* upgrades = nullptr;
    game::Manager_Treatments* treatments = nullptr;
    game::Controller_Player* player = nullptr;

    void SetUp() override {
        app::Options options;
        options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
        options.dataDir = test::freshDir("road");
        options.headless = true;
        std::string error;
        ASSERT_TRUE(session.open(options, &error)) << error;
        session.start();
        GameObject* gm = engine.scene.find("GameManager");
        ASSERT_NE(gm, nullptr);
        game = gm->getComponent<game::Manager_Game>();
        customers = gm->getComponent<game::Manager_Customers>();
        upgrades = gm->getComponent<game::Manager_Upgrades>();
        treatments = gm->getComponent<game::Manager_Treatments>();
        player = engine.scene.find("Player")->getComponent<game::Controller_Player>();
        ASSERT_TRUE(game && customers && upgrades && treatments && player);
    }

    double now() const { return engine.time.frameTime; }
    void frame() { session.frame(1.0 / 60.0); }
    /// Runs frames until `done` holds or `seconds` of game time have passed; true if it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double end = now() + seconds;
        while (!done()) {
            if (now() >= end) return false;
            frame();
        }
        return true;
    }
    /// Walks the player with the keyboard axes toward `target` until `done` holds, then lets go;
    /// stands still once within `radius`.
    bool walkToward(Vec3 target, float radius, const std::function<bool()>& done, double seconds) {
        const bool held = runUntil(
            [&] {
                const Vec3 p = player->object().position();
                const float dx = target.x - p.x, dz = target.z - p.z;
                const float d = std::sqrt(dx * dx + dz * dz);
                engine.input.setAxis("Horizontal", d > radius ? dx / d : 0.0f);
                engine.input.setAxis("Vertical", d > radius ? dz / d : 0.0f);
                return done();
            },
            seconds);
        engine.input.setAxis("Horizontal", 0.0f);
        engine.input.setAxis("Vertical", 0.0f);
        return held;
    }
    std::vector<std::string> bedNames(const std::vector<Ref<game::Controller_HospitalBed>>& list) const {
        std::vector<std::string> names;
        for (const auto& b : list) names.push_back(b.object() ? b.object()->name() : "(gone)");
        return names;
    }
    int prefInt(const char* key) const { return engine.prefs.getInt(key); }
};

TEST_F(HospitalRoad, APillCarriedToTheFirstPatientSendsItThroughCashAndOutOfTheExitDoor) {
    using game::ECustomerStatus;
    ASSERT_TRUE(runUntil([&] { return !customers->ListCustomer.empty(); }, 1.0));
    const wr::test::Held<game::Controller_Customer> patient{customers->ListCustomer.front(), "the first patient"};
    ASSERT_TRUE(runUntil([&] { return patient->_IS_SEAT_DONE; }, 20.0)) << "never seated";
    ASSERT_EQ(patient->currentCustomerStatus, ECustomerStatus::RESTORATION);
    const Ref<game::Controller_HospitalBed> bed = patient->hospitalBed;
    ASSERT_TRUE(bed);
    EXPECT_EQ(bedNames(upgrades->ListFullHospitalBeds), std::vector<std::string>{bed->object().name()});

    // No dispenser yet: the item is made and handed over as a dispenser will do it.
    GameObject* pill = treatments->CreateTreatment(game::ETreatmentType::PILL);
    ASSERT_NE(pill, nullptr);
    player->PickTreatment(*pill->getComponent<game::Controller_Treatment>());
    ASSERT_EQ(player->listTreatments.size(), 1u);
    EXPECT_EQ(pill->parent(), player->carryParent.get());

    // Beside the bed, on the side away from where the patient will stand up.
    const Vec3 bedAt = bed->object().position();
    ASSERT_TRUE(walkToward({bedAt.x + 1.15f, 0, bedAt.z - 0.4f}, 0.3f,
                           [&] { return patient->currentCustomerStatus == ECustomerStatus::WAIT_2; }, 10.0))
        << "not treated beside the bed";
    const double treatedAt = now();
    const Vec3 giver = player->object().position();
    EXPECT_LT(std::hypot(giver.x - bedAt.x, giver.z - bedAt.z), 2.2f) << "handed over from afar";
    EXPECT_TRUE(player->listTreatments.empty());
    EXPECT_FALSE(bed->ImageTreatment.object()->activeSelf()) << "the sign stays up after the treatment";
    const std::size_t livingBefore = customers->ListCustomer.size();

    // 2 s later it leaves the bed for the cash place; the bed goes to the back of the empty list.
    ASSERT_TRUE(runUntil([&] { return patient->currentCustomerStatus != ECustomerStatus::WAIT_2; }, 3.0));
    EXPECT_EQ(patient->currentCustomerStatus, ECustomerStatus::CASH_PAY);
    EXPECT_NEAR(now() - treatedAt, 2.0, 0.05);
    EXPECT_FLOAT_EQ(patient->navAgent->speed, 2.5f);
    EXPECT_FALSE(bed->isBedFull);
    EXPECT_TRUE(upgrades->ListFullHospitalBeds.empty());
    ASSERT_FALSE(upgrades->ListEmptyHospitalBeds.empty());
    EXPECT_EQ(upgrades->ListEmptyHospitalBeds.back(), bed);
    EXPECT_EQ(upgrades->ListEmptyHospitalBeds.size(), 2u);
    EXPECT_EQ(customers->ListCustomer.size(), livingBefore + 1) << "no replacement when leaving the bed";

    // Nobody staffs the desk: it waits there until the cashier is there.
    ASSERT_TRUE(runUntil([&] { return patient->currentCustomerStatus == ECustomerStatus::WAIT_CASHIER; }, 20.0))
        << "never reached the cash place";
    const Vec3 cash = customers->CustomerCASHPlace->position();
    const Vec3 at = patient->object().position();
    EXPECT_LT(std::hypot(at.x - cash.x, at.z - cash.z), 2.0f);
    game->IS_Cashier = true;
    ASSERT_TRUE(runUntil([&] { return patient->currentCustomerStatus == ECustomerStatus::WALKING_TO_EXIT; }, 1.3));

    // Out through the exit door, with a replacement while fewer patients live than beds.
    const std::size_t beforeExit = customers->ListCustomer.size();
    Vec3 last = patient->object().position();
    ASSERT_TRUE(runUntil(
        [&] {
            if (patient) last = patient->object().position();
            return !patient;
        },
        25.0))
        << "never left through the exit door";
    const Vec3 exitDoor = game->ExitDoor->position();
    EXPECT_LT(std::hypot(last.x - exitDoor.x, last.z - exitDoor.z), 1.5f) << "destroyed away from the exit door";
    const std::size_t beds = upgrades->ListEmptyHospitalBeds.size() + upgrades->ListFullHospitalBeds.size();
    const std::size_t expected = beforeExit - 1 < beds ? beforeExit : beforeExit - 1;
    EXPECT_EQ(customers->ListCustomer.size(), expected);
    for (const auto& c : customers->ListCustomer) EXPECT_TRUE(c) << "a destroyed patient stays listed";

    // Every patient made advanced both counters once (the newest at its first frame).
    frame();
    int made = 0;
    for (const auto& c : customers->ListCustomer) made += c ? 1 : 0;
    EXPECT_EQ(prefInt("PATIENT_TYPE_EMERGENCY"), made + 1);
    EXPECT_EQ(prefInt("PATIENT_TYPE_VIP"), made + 1);
    // The tutorial moved on at the seating, the pick and the treatment.
    EXPECT_EQ(prefInt("GAME_INFO_TUTORIAL"), 3);

    // The exit is far from the entrance: once the newcomers are through, its count is back to 0.
    auto* door = engine.scene.find("Hospital/EntranceDoor")->getComponent<game::Door_Animation_Manager>();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(runUntil([&] { return !door->IS_DoorOpen; }, 8.0));
    EXPECT_EQ(door->custCount(), 0);
}

}  // namespace
}  // namespace wr
