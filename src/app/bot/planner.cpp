/*
 * Picks the bot's next goal by trying a ladder of tests, where the first that yields a goal wins,
 * so the order of the tests is the order of priorities. The helpers return a goal of Kind::None
 * when they have nothing to offer or their key failed lately, and that lets decide() fall through
 * to the next rung. No state is kept here: what carries over from one decision to the next comes
 * in through Recent.
 */
#include "app/bot/planner.h"

#include <algorithm>

#include "app/steering.h"

namespace wr::app::bot {

using game::ETreatmentType;

namespace {

constexpr const char* kDeskZone = "Hospital/CashDesk/Cashier_Zone";
constexpr float kBedSide = 1.3f;  // beside the mattress: within a lying patient's reach
constexpr float kBedEnd = 1.75f;  // past the head or foot of the bed
// Fewer piles than this do not come before fetching; the looser desk test further down decide()
// picks them up.
constexpr int kPilesWorthATrip = 3;

Goal at(Goal::Kind kind, std::string key, ObjectRef subject = {}, Vec3 spot = {}, float radius = 0.4f) {
    Goal g;
    g.kind = kind;
    g.key = std::move(key);
    g.subject = subject;
    g.spot = spot;
    g.radius = radius;
    return g;
}

bool failed(const Recent& recent, const std::string& key) {
    return std::find(recent.failed.begin(), recent.failed.end(), key) != recent.failed.end();
}

/// A free spot beside the bed, the nearest to the player.
bool bedSpot(const WalkGrid& grid, const BedSeen& bed, Vec3 player, Vec3& out) {
    const Vec3 b = bed.position;
    // Sides come before ends, so a side wins when two spots are equally near.
    const Vec3 around[] = {{b.x - kBedSide, 0, b.z}, {b.x + kBedSide, 0, b.z}, {b.x, 0, b.z - kBedEnd}, {b.x, 0, b.z + kBedEnd}};
    bool found = false;
    for (const Vec3& p : around) {
        if (grid.solid(p)) continue;
        // Testing found first keeps out from being compared before it holds a spot.
        if (!found || horizontalDistance(p, player) < horizontalDistance(out, player)) out = p;
        found = true;
    }
    return found;
}

// Picks the bed whose free spot is nearest in a straight line, not by walking distance. With
// carriedOnly, beds whose item is not in hand are passed over.
Goal treat(const WalkGrid& grid, const SceneView& view, const Recent& recent, bool carriedOnly) {
    Goal best;
    float bestDistance = 0.0f;
    for (const BedSeen& bed : view.beds) {
        if (!bed.needs || (carriedOnly && view.carried(bed.item) == 0)) continue;
        // The key holds the bed's name, so a failure at one bed leaves the others open.
        const std::string key = "treat " + bed.bed.get()->name();
        Vec3 spot;
        if (failed(recent, key) || !bedSpot(grid, bed, view.player, spot)) continue;
        const float d = horizontalDistance(spot, view.player);
        if (best.kind != Goal::Kind::None && d >= bestDistance) continue;
        best = at(Goal::Kind::Treat, key, bed.bed, spot, 0.3f);
        best.item = bed.item;
        bestDistance = d;
    }
    return best;
}

// want is the total to hold on leaving, not the number to add. The key names only the item, so one
// failure passes over every dispenser of that item.
Goal fetch(const SceneView& view, const Recent& recent, ETreatmentType item, int want) {
    for (const DispenserSeen& d : view.dispensers) {
        if (d.item != item) continue;
        const std::string key = item == ETreatmentType::SYRUP ? "fetch syrup" : "fetch pill";
        if (failed(recent, key)) return {};
        Goal g = at(Goal::Kind::Fetch, key, d.spot, d.centre, 0.4f);
        g.item = item;
        g.want = want;
        return g;
    }
    return {};
}

Goal desk(const Engine& engine, const Recent& recent) {
    GameObject* zone = shown(engine, kDeskZone);
    if (!zone || failed(recent, "desk")) return {};
    return at(Goal::Kind::Desk, "desk", zone, triggerCentre(*zone), 0.4f);
}

int needing(const SceneView& view, ETreatmentType item) {
    return static_cast<int>(std::count_if(view.beds.begin(), view.beds.end(),
                                          [item](const BedSeen& b) { return b.needs && b.item == item; }));
}

// A result of Kind::None means the step's target is hidden or failed lately; decide() turns that
// into a wait.
Goal tutorial(const Engine& engine, const SceneView& view, const WalkGrid& grid, const Recent& recent) {
    switch (view.tutorialStep) {
    case 1: return view.carriedPills > 0 ? at(Goal::Kind::Wait, "wait") : fetch(view, recent, ETreatmentType::PILL, 1);
    case 2: return treat(grid, view, recent, true);
    case 3: return desk(engine, recent);
    default: return at(Goal::Kind::Wait, "wait");  // the first patient is on the way
    }
}

}  // namespace

Goal wander(const Engine& engine, const Recent& recent) {
    // Between the ward and the desk: never standing about for long.
    if (recent.wanderTurn % 2 == 0) {
        // Kind and key are overwritten even when desk() came back empty, so the subject is what
        // tells whether there is a desk to walk to.
        Goal g = desk(engine, recent);
        g.kind = Goal::Kind::Wander;
        g.key = "wander desk";
        if (g.subject.get()) return g;
    }
    return at(Goal::Kind::Wander, "wander ward", {}, {4.0f, 0.0f, 2.0f}, 0.5f);
}

Goal decide(const Engine& engine, const SceneView& view, const WalkGrid& grid, const Recent& recent,
            bool cheapestFirst) {
    // This branch returns in every case, so nothing is bought before step 4.
    if (view.tutorialStep < 4) {
        Goal g = tutorial(engine, view, grid, recent);
        return g.kind == Goal::Kind::None ? at(Goal::Kind::Wait, "wait") : g;
    }
    Purchase next = cheapestFirst ? cheapestPurchase(engine, view, recent.failed)
                                  : nextPurchase(engine, view, recent.failed);
    // With all else bought, skill too: the way to the next hospital opens only then.
    if (cheapestFirst && next.kind == Purchase::Kind::None) next = nextPurchase(engine, view, recent.failed);
    // Only this one purchase is weighed: if it costs 100 and the bot has 60, it saves up and goes
    // on to the tests below. An unreadable dialog price is offered as 0, and money > 0 keeps that
    // from sending a bot with no money to buy.
    if (next.kind != Purchase::Kind::None && view.money >= next.price && view.money > 0)
    {
        Goal g = at(Goal::Kind::Buy, next.name, next.where, next.spot, next.kind == Purchase::Kind::Pad ? 0.3f : 0.4f);
        g.purchase = next;
        return g;
    }
    if (Goal g = treat(grid, view, recent, true); g.kind != Goal::Kind::None) return g;
    // Money lying on the desk is money the next purchase waits for.
    if (view.moneyPiles >= kPilesWorthATrip || (!view.cashierHired && view.patientsAtDesk >= 2))
        if (Goal g = desk(engine, recent); g.kind != Goal::Kind::None) return g;
    const int room = view.handLimit - view.carried();
    for (ETreatmentType item : {ETreatmentType::PILL, ETreatmentType::SYRUP}) {
        // With three beds asking for pills, one pill held and room for one more, missing is 2 and
        // the fetch asks for 1 + min(2, 1) = 2 in hand.
        const int missing = needing(view, item) - view.carried(item);
        if (missing <= 0) continue;
        if (room <= 0) return at(Goal::Kind::Drop, "drop");  // hands full of what nobody needs now
        if (Goal g = fetch(view, recent, item, view.carried(item) + std::min(missing, room)); g.kind != Goal::Kind::None)
            return g;
    }
    if (view.moneyPiles > 0 || (!view.cashierHired && view.patientsAtDesk > 0))
        if (Goal g = desk(engine, recent); g.kind != Goal::Kind::None) return g;
    // Pills ready for the next patient, leaving a hand free for syrup once it is sold.
    const int keepFree = view.waxBought ? 1 : 0;
    // With a hand limit of 3, wax bought and one syrup held, room is 2 and the fetch asks for 3 -
    // 1 - 1 = 1 pill. The test room > keepFree ensures that the amount asked for exceeds the pills
    // already held; otherwise the fetch would have nothing to wait for.
    if (view.carriedPills < view.handLimit - keepFree && room > keepFree)
        if (Goal g = fetch(view, recent, ETreatmentType::PILL, view.handLimit - keepFree - view.carriedSyrups);
            g.kind != Goal::Kind::None)
            return g;
    // Until a cashier is hired the bot goes to the desk even with nobody waiting there.
    if (!view.cashierHired)
        if (Goal g = desk(engine, recent); g.kind != Goal::Kind::None) return g;
    return wander(engine, recent);
}

}  // namespace wr::app::bot
