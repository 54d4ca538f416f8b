// The next goal after the tutorial: the cheapest thing the money covers, or else the quickest
// way to the money (the desk's piles, a payer at an unstaffed desk, a patient to treat).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/presentation/next_goal.h"

namespace wr::game {
namespace {

// Offers in the level's order: bed pads at 100, 150, 200, the cashier at 1000, the helper at 2500.
struct Case {
    const char* name;
    int money;
    // The first value of an offer is what is left to pay and the second whether it is already
    // bought; a bare {150} is still for sale.
    std::vector<GoalOffer> offers;
    int piles = 0;
    bool payer = false;
    bool carrying = false;
    bool needs = false;
    // For a Buy the second value is an index into offers, not a price: {GoalKind::Buy, 1} with the
    // 100 pad already bought means the 150 pad. The rows that expect {} want a default Goal, with
    // nothing to point at.
    Goal expected;
    // When set, this rules out buying even if the money would do: 120 against a first price of 100
    // expects CollectMoney with a pile on the desk.
    bool shortOfMoney = false;
};

TEST(NextGoal, IsTheCheapestAffordableBuyOrTheWayToTheMoney) {
    const std::vector<GoalOffer> level{{100}, {150}, {200}, {1000}, {2500}};
    // The rows at 99, one short of the cheapest price, fix the order of the ways to earn by taking
    // away one fact at a time: piles win over a waiting payer, the payer over a patient who can be
    // treated at once, and that over fetching an item.
    const std::vector<Case> cases = {
        {"enough for the first bed", 120, level, 0, false, false, true, {GoalKind::Buy, 0}},
        {"enough for several: the cheapest", 5000, level, 0, false, false, true, {GoalKind::Buy, 0}},
        {"the first bed bought: the next cheapest", 5000, {{100, true}, {150}, {200}, {1000}, {2500}}, 0, false, false, false, {GoalKind::Buy, 1}},
        {"exactly the price", 150, {{100, true}, {150}, {200}}, 0, false, false, false, {GoalKind::Buy, 1}},
        {"a pad partly paid costs what is left", 60, {{55}, {150}}, 0, false, false, false, {GoalKind::Buy, 0}},
        {"two at one price: the first", 1200, {{1000, false}, {1000, false}}, 0, false, false, false, {GoalKind::Buy, 0}},
        {"short by one: money on the desk", 99, level, 2, true, true, true, {GoalKind::CollectMoney}},
        {"no piles, a payer waits at an empty desk", 99, level, 0, true, true, true, {GoalKind::StaffDesk}},
        {"carrying what a patient needs", 99, level, 0, false, true, true, {GoalKind::TreatPatient}},
        {"a patient needs an item the player lacks", 99, level, 0, false, false, true, {GoalKind::FetchItem}},
        {"nothing to do and nothing affordable", 99, level, 0, false, false, false, {}},
        {"everything bought", 99999, {{100, true}, {2500, true}}, 1, false, false, false, {GoalKind::CollectMoney}},
        {"a price of nothing is no goal", 0, {{0}}, 0, false, false, false, {}},
        {"no money at all", 0, level, 0, false, false, true, {GoalKind::FetchItem}},
        {"just fell short: the desk's money, not the bed it covers", 120, level, 1, false, false, true, {GoalKind::CollectMoney}, true},
        {"just fell short: a patient to treat", 5000, level, 0, false, true, true, {GoalKind::TreatPatient}, true},
        {"just fell short with nothing to earn from: no goal", 5000, level, 0, false, false, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalFacts f;
        f.money = c.money;
        f.offers = c.offers;
        f.pilesOnDesk = c.piles;
        f.payerUnserved = c.payer;
        f.carryingWhatIsNeeded = c.carrying;
        f.patientNeedsItem = c.needs;
        f.shortOfMoney = c.shortOfMoney;
        const Goal g = ChooseNextGoal(f);
        // Compared as int so that a failure prints plain numbers; the trace gives the row's name.
        EXPECT_EQ(static_cast<int>(g.kind), static_cast<int>(c.expected.kind));
        EXPECT_EQ(g.offer, c.expected.offer);
    }
}

}  // namespace
}  // namespace wr::game
