/*
 * Makes a stateless choice in two stages: a scan for the cheapest affordable offer, then earning
 * goals tested in fixed order.
 */
#include "game/presentation/next_goal.h"

namespace wr::game {

Goal ChooseNextGoal(const GoalFacts& facts) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(facts.offers.size()); ++i) {
        const GoalOffer& o = facts.offers[static_cast<std::size_t>(i)];
        // With shortOfMoney set this skips every offer, so best stays -1 and an earning goal or
        // None results.
        if (facts.shortOfMoney || o.bought || o.price <= 0 || o.price > facts.money) continue;
        if (best < 0 || o.price < facts.offers[static_cast<std::size_t>(best)].price) best = i;
    }
    if (best >= 0) return {GoalKind::Buy, best};
    // Nothing is affordable: the quickest money first.
    if (facts.pilesOnDesk > 0) return {GoalKind::CollectMoney};
    if (facts.payerUnserved) return {GoalKind::StaffDesk};
    if (facts.carryingWhatIsNeeded) return {GoalKind::TreatPatient};
    if (facts.patientNeedsItem) return {GoalKind::FetchItem};
    return {};
}

}  // namespace wr::game
