/*
 * Follows a hired helper through a whole round in the running simulation, from the hire to the
 * dispenser, the patient's bed and back to the waiting place. The helper is steered only by the
 * game here, while a watcher samples its target, load and height as time runs. A second test
 * covers the data side: which fields a level may set, what the helper passes on to its nav agent,
 * and what the state dump shows of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_types.h"
#include "game/support/helper.h"
#include "platform/level/state_dump.h"
#include "support/test_world.h"
#include "support/held.h"

namespace wr::game {
namespace {

using test::HelperWard;
using H = EHelperStatus;
using S = ECustomerStatus;

// Follows the helper frame by frame and keeps each destination it is given, once.
struct DestinationTrail {
    std::vector<GameObject*> seen;
    // Only repeats in a row are dropped, so a place visited again later is listed again, as the
    // waiting place is at the end of the road test.
    void note(const Controller_AI_Helper& h) {
        GameObject* to = h.customerMovePlace.get();
        if (seen.empty() || seen.back() != to) seen.push_back(to);
    }
};

TEST(HelperRoad, AHiredHelperFetchesPillsFromTheDispenserAndTreatsTheBeddedPatient) {
    // The helper starts unhired, so that the test can show nothing of it runs until the purchase
    // makes its object active.
    HelperWard w({}, {.patients = true, .hired = false});
    w.engine.prefs.setInt(keys::GameInfoTutorial, keys::kTutorialFinished);
    w.game->AI_Helper_Hand_ITEM_LIMIT = 2;
    w.frames(1);
    w.seconds(1);
    EXPECT_FALSE(w.helper->hasCreated()) << "nothing of it runs before the hire";
    w.game->Currency = 2500;
    w.game->BT_Hire_Helper_BUY();
    ASSERT_TRUE(w.helper->object().activeSelf());
    EXPECT_EQ(w.helper->navAgent.get(), w.helperAgent);
    w.frames(1);
    const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
    ASSERT_NE(p, nullptr);
    const wr::test::Held<Controller_Customer> patient{p.get(), "patient"};
    Controller_HospitalBed* bedA = w.bed("Bed_A");
    DestinationTrail trail;
    std::size_t mostCarried = 0;
    bool markedAtTreatment = false;
    float highest = 0.0f;
    // Starts well above the floor so that the first sample replaces it.
    float lowest = 10.0f;
    // All waits go through this wrapper and share the variables above, so the trail and the
    // extremes cover the road from the first wait to the last.
    auto watch = [&](const std::function<bool()>& done, double limit) {
        return w.until([&] {
            trail.note(*w.helper);
            mostCarried = std::max(mostCarried, w.helper->listTreatments.size());
            highest = std::max(highest, w.helper->object().position().y);
            lowest = std::min(lowest, w.helper->object().position().y);
            // The mark has to be caught while the patient is in WAIT_2, because it is cleared
            // again when the bed empties.
            if (patient && patient->currentCustomerStatus == S::WAIT_2)
                markedAtTreatment = markedAtTreatment || bedA->Helper_IS_Empty_Treat_Target;
            // Evaluated after the sampling, so the moment that ends a wait is recorded too. The
            // bed's mark depends on this: the second wait ends as soon as WAIT_2 is seen.
            return done();
        }, limit);
    };
    ASSERT_TRUE(watch([&] { return p->currentCustomerStatus == S::RESTORATION; }, 15)) << "never lay down";
    ASSERT_EQ(p->hospitalBed.get(), bedA);
    ASSERT_TRUE(watch([&] { return p->currentCustomerStatus == S::WAIT_2; }, 30)) << "the helper never treated it";
    EXPECT_TRUE(markedAtTreatment);
    EXPECT_EQ(mostCarried, 2u) << "the dispenser filled its hands";
    // Two pills were fetched and one was used on the patient; the other stays in hand.
    EXPECT_EQ(w.helper->listTreatments.size(), 1u);
    EXPECT_TRUE(w.player->listTreatments.empty());
    // The full route in order: waiting place, dispenser, bed, waiting place. Any detour would add
    // an entry.
    EXPECT_EQ(trail.seen, (std::vector<GameObject*>{w.waitPlace, w.pos1, &bedA->object(), w.waitPlace}));
    EXPECT_EQ(w.logCount("Go wait...._3"), 1);

    ASSERT_TRUE(watch([&] { return p->currentCustomerStatus == S::CASH_PAY; }, 2.1));
    EXPECT_FALSE(bedA->Helper_IS_Empty_Treat_Target) << "cleared when the bed empties";
    ASSERT_TRUE(watch([&] { return w.helper->currentHelperStatus == H::WAITING; }, 10));
    EXPECT_EQ(w.helper->customerMovePlace.get(), w.waitPlace);
    EXPECT_FLOAT_EQ(lowest, Controller_AI_Helper::kFloorHeight);
    // With the lowest and the highest sample both at the floor height, no sample in between can
    // have left it.
    EXPECT_FLOAT_EQ(highest, Controller_AI_Helper::kFloorHeight);
}

TEST(HelperFields, TheHelperReadsFromALevelAndShowsItsStateInTheDump) {
    wr::test::TestWorld w;
    app::registerAllTypes(w.registry, w.engine.ui);
    const std::string error = w.load(R"({ "layers": ["Default", "AI_Helper"],
      "objects": [
        { "name": "Helper", "layer": "AI_Helper", "components": {
            "NavAgent": {}, "Animator": {},
            "Controller_AI_Helper": { "carryParent": "Helper/Carry", "movementSpeed": 5, "rotationSpeed": 400,
                                      "Animator": "Helper", "Collect_Effect": "Helper/Carry" } },
          "children": [ { "name": "Carry" } ] }
      ] })");
    ASSERT_EQ(error, "");
    const auto& helper = *w.find("Helper")->getComponent<Controller_AI_Helper>();
    // The level names no navAgent for the helper, so it has to find the one on its own object; the
    // lines below would dereference null without it.
    ASSERT_TRUE(helper.navAgent);
    // movementSpeed and rotationSpeed from the level end up in the agent, which does the moving.
    EXPECT_FLOAT_EQ(helper.navAgent->speed, 5.0f);
    EXPECT_FLOAT_EQ(helper.navAgent->angularSpeed, 400.0f);

    const OrderedJson dump = stateDump(w.engine, w.registry);
    // Points into dump, and stays null if no object has the path "Helper", hence the assertion
    // after the loop.
    const OrderedJson* fields = nullptr;
    for (const auto& o : dump["objects"])
        if (o["path"] == "Helper") fields = &o["components"]["Controller_AI_Helper"];
    ASSERT_TRUE(fields);
    // A reference is dumped as the path of the object it points to.
    EXPECT_EQ((*fields)["navAgent"], "Helper");
    EXPECT_EQ((*fields)["Current_Treat_id"], 1);
    EXPECT_EQ((*fields)["currentTreatmentYPosition"], -0.8f);

    wr::test::TestWorld again;
    app::registerAllTypes(again.registry, again.engine.ui);
    const std::string refused = again.load(R"({ "objects": [
        { "name": "Helper", "components": { "Controller_AI_Helper": { "Give_Count_Not_Match": 2 } } } ] })");
    // The miss count belongs to the running game, so a level that tries to set it is refused with
    // an error that says why.
    EXPECT_NE(refused.find("read-only"), std::string::npos) << refused;
}

}  // namespace
}  // namespace wr::game
