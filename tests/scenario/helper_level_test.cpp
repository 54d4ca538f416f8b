// The real hospital with the helper hired and nobody at the controls: the helper alone keeps
// fetching pills and treating the patients who lie down, and never stalls on its rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "app/bot/progress.h"
#include "app/command_line.h"
#include "app/soak_watch.h"
#include "app/game_session.h"
#include "game/beds/Controller_HospitalBed.h"
#include "game/core/Manager_Game.h"
#include "game/helper/Controller_AI_Helper.h"
#include "game/patients/Controller_Customer.h"
#include "game/patients/Manager_Customers.h"
#include "platform/physics/collider.h"
#include "support/run_game.h"

namespace wr {
namespace {

using game::Controller_AI_Helper;
using game::EHelperStatus;

/// Opens and starts the shipped hospital, headless with seed 1, on a new folder holding `prefs`;
/// the error, if it would not open.
std::string openHospital(app::GameSession& session, const char* folder, const std::string& prefs) {
    app::Options options;
    options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
    options.dataDir = test::freshDir(folder);
    options.headless = true;
    options.seed = 1;
    test::writeText(options.dataDir + "/prefs.json", prefs);
    std::string error;
    if (session.open(options, &error)) session.start();
    return error;
}

// Progress with every bed, the east wing, both hires and the wax bought, the tutorial done.
const std::string kEverythingBought = [] {
    std::string beds;
    for (int id = 1; id <= 12; ++id) beds += ", \"UNLOCK_BED" + std::to_string(id) + "\": 1";
    return R"({"format": 1, "float": {}, "int": {"GAME_INFO_TUTORIAL": 4, "BUY_CASHIER_HELP": 1,
        "BUY_HELPER_ASSI": 1, "BUY_WAX_TREATMENT": 1, "UNLOCK_AREA1": 1)" + beds + "}}";
}();

TEST(HelperLevel, AHiredHelperAloneTreatsPatientsAndNeverGoesBackForNothing) {
    app::GameSession session;
    ASSERT_EQ(openHospital(session, "helper_alone", R"({"format": 1, "int": {"FirstTime_Default_Value_SET": 100,
        "PLAYER_Hand_ITEM_LIMIT": 4, "GAME_INFO_TUTORIAL": 4, "TOTAL_GAME_MONEY": 5000, "BUY_HELPER_ASSI": 1},
        "float": {}})"), "");
    Scene& scene = session.engine.scene;
    GameObject* helperObject = scene.find("Hospital/Helper_AI");
    ASSERT_NE(helperObject, nullptr);
    const GameObject* pills = scene.find("Hospital/Treatment_POS_1");
    ASSERT_NE(pills, nullptr);

    // Each bed's helper mark, to count the rises; each arrival, by where it was. A bedded patient
    // takes its pill as the helper comes near, before the helper stands still there, so a round
    // is a wait at the dispenser followed by at least one treatment.
    std::map<const game::Controller_HospitalBed*, bool> marked;
    int treatedByHelper = 0, waitsAtDispenser = 0, roundsWithoutTreatment = 0, longestWalkFrames = 0, walkFrames = 0;
    int treatedSinceDispenser = 1;
    bool wasWaiting = false;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        session.frame(1.0 / 60.0);
        ASSERT_TRUE(helperObject->activeInHierarchy()) << "the hire is restored at start";
        for (Component* c : scene.components()) {
            const auto* bed = dynamic_cast<const game::Controller_HospitalBed*>(c);
            if (!bed) continue;
            bool& was = marked[bed];
            if (bed->Helper_IS_Empty_Treat_Target && !was) ++treatedByHelper, ++treatedSinceDispenser;
            was = bed->Helper_IS_Empty_Treat_Target;
        }
        const auto* helper = helperObject->getComponent<Controller_AI_Helper>();
        ASSERT_NE(helper, nullptr);
        const bool waiting = helper->currentHelperStatus == EHelperStatus::WAITING;
        if (waiting && !wasWaiting) {
            if (helper->customerMovePlace.get() == pills) {
                ++waitsAtDispenser;
                if (treatedSinceDispenser == 0) ++roundsWithoutTreatment;
                treatedSinceDispenser = 0;
            }
        }
        walkFrames = waiting ? 0 : walkFrames + 1;
        longestWalkFrames = std::max(longestWalkFrames, walkFrames);
        wasWaiting = waiting;
    }
    EXPECT_GE(treatedByHelper, 3) << "patients treated with nobody at the controls";
    EXPECT_GE(waitsAtDispenser, 3);
    EXPECT_EQ(roundsWithoutTreatment, 0) << "the helper went back for pills without using the last ones";
    EXPECT_LT(longestWalkFrames, 30 * 60) << "the helper walked for 30 s without arriving anywhere";
}

// Every bed, the east wing, both hires and the wax bought; nobody at the controls. Patients on
// the beds between the dispensers and the helper's target used to offer it hand-overs as it
// passed, each a miss, and the third threw its items away: it fetched, walked, threw away and
// fetched again while seven patients lay waiting for good (seed 1 stopped at minute 7).
TEST(HelperLevel, AFullyBoughtHospitalWithNobodyAtTheControlsNeverStops) {
    app::GameSession session;
    ASSERT_EQ(openHospital(session, "helper_full", kEverythingBought), "");
    app::bot::Progress treated;
    app::StallWatch stall(180.0);
    for (int second = 1; second <= 15 * 60; ++second) {
        for (int f = 0; f < 60; ++f) session.frame(1.0 / 60.0);
        treated.watch(session.engine);
        const std::string stopped = stall.check(app::wardSampleOf(session, treated.treated()));
        ASSERT_TRUE(stopped.empty()) << stopped;
    }
    EXPECT_GE(treated.treated(), 15 * 4) << "patients treated in 15 minutes by the helper alone";
}

/// How far the helper's body reaches into `bed`'s box on the floor: above 0 it stands inside it.
float depthInBed(const GameObject& helper, float bodyRadius, const GameObject& bed) {
    const Collider* box = bed.getComponent<Collider>();
    if (!box) return -1.0f;
    const Vec3 d = helper.position() - bed.position();
    const float x = std::abs(dot(d, bed.right()) - box->center.x) - box->size.x * 0.5f;
    const float z = std::abs(dot(d, bed.forward()) - box->center.z) - box->size.z * 0.5f;
    const float outside = std::hypot(std::max(x, 0.0f), std::max(z, 0.0f)) + std::min(std::max(x, z), 0.0f);
    return bodyRadius - outside;
}

// The helper walks to the bed it serves and stands beside it while the patient takes the item:
// it used to walk to the bed's middle and stop inside the bed. Every bed bought, the helper
// alone: at no frame does its body reach into a bed, and it does stop at beds.
TEST(HelperLevel, TheHelperStandsBesideTheBedsItServesNeverInsideOne) {
    app::GameSession session;
    ASSERT_EQ(openHospital(session, "helper_beside_beds", kEverythingBought), "");
    Scene& scene = session.engine.scene;
    const GameObject* helperObject = scene.find("Hospital/Helper_AI");
    ASSERT_NE(helperObject, nullptr);
    const Collider* body = helperObject->getComponent<Collider>();
    ASSERT_NE(body, nullptr);
    int stopsAtBeds = 0;
    float deepest = -1.0f;  // how far its body reached into a bed, at most
    std::string where;
    bool wasWaiting = false;
    for (int frame = 0; frame < 4 * 60 * 60; ++frame) {
        session.frame(1.0 / 60.0);
        const auto* helper = helperObject->getComponent<Controller_AI_Helper>();
        ASSERT_NE(helper, nullptr);
        for (Component* c : scene.components()) {
            const auto* bed = dynamic_cast<const game::Controller_HospitalBed*>(c);
            if (!bed || !bed->object().activeInHierarchy()) continue;
            const float depth = depthInBed(*helperObject, body->radius, bed->object());
            if (depth <= deepest) continue;
            deepest = depth;
            where = "the bed at " + std::to_string(bed->object().position().x) + ", " +
                    std::to_string(bed->object().position().z) + " at frame " + std::to_string(frame);
        }
        const bool waiting = helper->currentHelperStatus == EHelperStatus::WAITING;
        const GameObject* at = helper->customerMovePlace.get();
        if (waiting && !wasWaiting && at && at->getComponent<game::Controller_HospitalBed>()) ++stopsAtBeds;
        wasWaiting = waiting;
    }
    // The walkable surface keeps a half unit clear of each bed, a little more than the helper's
    // half width; its cells let the body graze the bed's edge, no more.
    EXPECT_LE(deepest, 0.1f) << "the helper's body reached " << deepest << " units into " << where;
    EXPECT_GE(stopsAtBeds, 3) << "the helper stopped at beds";
}

}  // namespace
}  // namespace wr
