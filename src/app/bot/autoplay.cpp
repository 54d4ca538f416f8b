/*
 * Plays the game without a human by choosing goals and walking the player to them. Every tenth
 * call of apply runs plan, which reads the scene into a SceneView and then keeps the current goal,
 * rests, or takes a new one from decide. start turns a goal into a route over the floor grid,
 * walker_ follows it between plans, and keep judges whether the goal is met, still getting
 * somewhere or hopeless. Hopeless goals go through giveUp into failedUntil_, which decide is told
 * about. goal_ and doing_ belong together: start replaces both, so timers and counts of an earlier
 * goal don't leak into the next.
 */
#include "app/bot/autoplay.h"

#include <algorithm>
#include <cstdio>

#include "app/bot/next_hospital.h"
#include "app/steering.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "platform/physics/character_mover_component.h"
#include "platform/ui/button.h"

namespace wr::app::bot {

namespace {
constexpr std::uint64_t kPlanEveryFrames = 10;  // a look at the screen six times a second
constexpr double kGridLifetime = 1.0;          // seconds a reading of the floor is trusted
constexpr double kWalkTimeout = 30.0;        // seconds to reach a spot before choosing another
constexpr double kProgressCheck = 3.0;       // seconds between checks that a walk gets closer
constexpr float kProgressNeeded = 0.3f;      // units closer per check
constexpr int kReplansAllowed = 3;
constexpr double kStayWithoutChange = 4.0;   // seconds at a spot while nothing happens
constexpr double kDeskStay = 25.0;
constexpr double kDialogWait = 1.5;          // seconds in a zone for its dialog to show
constexpr double kFailedFor = 20.0;          // seconds a failed goal is passed over
constexpr double kStillLimit = 40.0;         // seconds standing in one place before moving on
constexpr float kStillRadius = 0.5f;
constexpr const char* kDropButton = "Canvas/BTN_Remove_ITEM";
// closeStrayDialogs keeps the objects it finds in dialogs_ under the same index, so a path added
// here needs a slot there.
constexpr const char* kDialogs[] = {"Canvas/Upgrade_Dialog", "Canvas/HireMe_Dialog", "Canvas/BUY_WAX_Dialog",
                                    "Canvas/BUY_Shampoo_Dialog", "Canvas/Settings/Settings_Panel"};
}  // namespace

// False when nothing is shown at the path, it has no Button, or the button is not interactable;
// closeStrayDialogs relies on this to note the time of real taps only.
bool tapShown(Engine& engine, const std::string& path) {
    GameObject* o = shown(engine, path);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (!b || !b->interactable) return false;
    engine.ui.tap(*b);
    return true;
}

void Autoplay::apply(GameSession& session) {
    Engine& engine = session.engine;
    // Seeded on the first call, since the seed comes from the session. The same seed gives the
    // same draws, and the constant keeps the bot's seed different from the session's own.
    if (!seeded_) {
        random_.reseed(session.seed() ^ 0x9e3779b97f4a7c15ull);
        seeded_ = true;
    }
    printDueLines(session);
    logPayments(engine);
    // The count is compared before it is raised, so the first call plans at once, then the
    // eleventh and so on.
    if (frames_++ % kPlanEveryFrames == 0) plan(engine);
    // Looked up again only while the handle is empty, as after sceneChanged or once the player
    // object is gone.
    if (!player_.get()) player_ = engine.scene.findWithTag("Player");
    const GameObject* player = player_.get();
    if (!player) return;
    const auto* mover = player->getComponent<CharacterMover>();
    // Runs on every call, not just when planning, so the walk stays smooth between looks. The last
    // argument is true while the player's mover is switched off.
    walker_.step(engine, player->position(), mover && !mover->isEnabled());
}

// Prints the minutes that came due after the last apply, which would otherwise be lost.
void Autoplay::finish(GameSession& session) { printDueLines(session); }

// Starting from a fresh object drops the goal, the grid and the object handles of the old scene in
// one go. What must outlive a scene has to be copied here by hand: without minutesShown_, for
// example, a clock that runs on would have its past minutes printed again.
void Autoplay::sceneChanged() {
    Autoplay fresh;
    fresh.printLines = printLines;
    fresh.pace_ = pace_;
    fresh.random_ = random_;
    fresh.seeded_ = seeded_;
    fresh.minutesShown_ = minutesShown_;
    fresh.progress_.carryCount(progress_);
    *this = std::move(fresh);
}

void Autoplay::printDueLines(GameSession& session) {
    const Engine& engine = session.engine;
    // The small allowance catches a minute whose summed frame times fall just short of 60.0. It
    // loops because one long frame can pass several minutes, and each gets its own line.
    while (engine.time.frameTime + 1e-6 >= (minutesShown_ + 1) * 60.0) {
        ++minutesShown_;
        progress_.watch(engine);
        if (printLines) {  // the line hashes the whole state: only where it is shown
            std::printf("%s\n", line(session).c_str());
            std::fflush(stdout);
        }
        progress_.startMinute();
    }
}

// Compares the game's running count with the last one seen, so several piles collected between two
// calls make one log line with their number.
void Autoplay::logPayments(Engine& engine) {
    const game::Manager_Game* game = game::Manager_Game::Instance;
    if (!game || game->PilesCollected <= paymentsSeen_) return;
    char text[160];
    std::snprintf(text, sizeof text, "autoplay: collected %d payments (%d in all) at %.1f s",
                  game->PilesCollected - paymentsSeen_, game->PilesCollected, engine.time.frameTime);
    engine.log.write(text);
    paymentsSeen_ = game->PilesCollected;
}

std::string Autoplay::line(const GameSession& session) const {
    return progress_.line(session.engine, session.registry, minutesShown_);
}

// Clears the goal and, if it has a key, bars that key until the time given. It does not stop the
// walker; start and resting do that when they take over.
void Autoplay::giveUp(const SceneView& view, double forSeconds) {
    if (!goal_.key.empty()) failedUntil_.emplace_back(goal_.key, view.now + forSeconds);
    goal_ = {};
}

void Autoplay::plan(Engine& engine) {
    const SceneView view = see(engine);
    progress_.watch(engine);
    // Expired entries go first, so a goal whose time is up can be chosen again in this very pass.
    failedUntil_.erase(std::remove_if(failedUntil_.begin(), failedUntil_.end(),
                                      [&](const auto& f) { return f.second <= view.now; }),
                       failedUntil_.end());
    closeStrayDialogs(engine, view);
    if (!view.playerFound) return;
    // Nothing is left to buy here: the way on beats every other goal.
    if (const GameObject* pad = shownNextHospitalPad(engine)) {
        // The key check keeps a walk already under way from being restarted at each plan. If no
        // route is found, start clears the goal, so the next plan tries again on a newly built
        // grid; the list of failed goals is not asked here.
        if (goal_.key != kNextHospitalKey) {
            refreshGrid(engine, view.now, true);
            start(engine, view, nextHospitalGoal(*pad));
        }
        stillSince_ = view.now;
        return;
    }
    // Stillness is measured from a fixed point, not from the last look: shuffling about within
    // half a unit for over 40 s still counts as standing.
    if (horizontalDistance(view.player, stillAt_) > kStillRadius || view.playerHeld) {
        stillAt_ = view.player;
        stillSince_ = view.now;
    } else if (view.now - stillSince_ > kStillLimit) {
        // Whatever it waits for is not coming: go and do something else.
        engine.log.write("autoplay: stood still too long at " + goal_.key);
        giveUp(view, kFailedFor);
        stillSince_ = view.now;
        recent_.wanderTurn = 1;
        start(engine, view, wander(engine, recent_));
        return;
    }
    // A goal that keep ends falls through to resting and decide in the same pass. While a rest
    // lasts, nothing is decided.
    if (goal_.kind != Goal::Kind::None && keep(engine, view)) return;
    if (resting(engine, view)) return;
    recent_.failed.clear();
    for (const auto& f : failedUntil_) recent_.failed.push_back(f.first);
    refreshGrid(engine, view.now, false);
    start(engine, view, decide(engine, view, grid_, recent_, pace_.cheapestFirst));
    // Makes resting draw a new pause when the goal just taken ends.
    rested_ = false;
}

// The first call after a goal ends stops the walker and fixes restUntil_; later calls just compare
// the time, so one pause is drawn per goal. A pace that is not human goes straight to the next
// decision.
bool Autoplay::resting(Engine& engine, const SceneView& view) {
    if (!pace_.human) return false;
    const double now = view.now;
    if (!rested_) {
        rested_ = true;
        goal_ = {};
        walker_.stop(engine);
        // A new player follows the tutorial's every word: its moments, never its rests.
        // The chances are drawn all the same, so the rests after it fall as they would.
        const bool guided = view.tutorialStep < game::keys::kTutorialFinished;
        const bool idle = random_.rangeFloat(0.0f, 1.0f) < static_cast<float>(pace_.idleChance);
        const double rest = idle ? random_.rangeFloat(static_cast<float>(pace_.idleMinSeconds),
                                                      static_cast<float>(pace_.idleMaxSeconds))
                                 : pace_.reactionSeconds;
        restUntil_ = now + (guided ? pace_.reactionSeconds : rest);
    }
    return now < restUntil_;
}

// Leads to goal_.spot, so goal_ must be set before the call. An empty result means no way was
// found.
std::vector<Vec3> Autoplay::route(Vec3 from) {
    std::vector<Vec3> way = grid_.path(from, goal_.spot, goal_.subject.get());
    if (pace_.pathNoise <= 0.0f) return way;
    // Every waypoint but the last strays a little, where the floor allows.
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
        const float n = pace_.pathNoise;
        const Vec3 p{way[i].x + random_.rangeFloat(-n, n), way[i].y, way[i].z + random_.rangeFloat(-n, n)};
        if (!grid_.solid(p)) way[i] = p;
    }
    return way;
}

void Autoplay::start(Engine& engine, const SceneView& view, Goal goal) {
    if (goal.kind == Goal::Kind::Wander) ++recent_.wanderTurn;
    goal_ = std::move(goal);
    doing_ = Doing{};
    doing_.startedAt = doing_.checkedAt = doing_.changedAt = view.now;
    walker_.stop(engine);
    // These kinds happen where the player stands: keep times a Wait and taps the button for a
    // Drop.
    if (goal_.kind == Goal::Kind::None || goal_.kind == Goal::Kind::Wait || goal_.kind == Goal::Kind::Drop) return;
    std::vector<Vec3> way = route(view.player);
    if (way.empty()) {
        engine.log.write("autoplay: no way to " + goal_.key);
        giveUp(view, kFailedFor);
        return;
    }
    walker_.walk(std::move(way));
}

// A negative gridBuiltAt_ means no grid has been built yet. Callers force a rebuild when a walk is
// stuck and the floor may have changed within the last second.
void Autoplay::refreshGrid(Engine& engine, double now, bool force) {
    if (!force && gridBuiltAt_ >= 0.0 && now - gridBuiltAt_ < kGridLifetime) return;
    grid_.build(engine.scene);
    gridBuiltAt_ = now;
}

// True once the player is within the goal's radius. False means either still on the way or given
// up; keep tells them apart by goal_.kind, which giveUp resets to None.
bool Autoplay::walkTo(Engine& engine, const SceneView& view) {
    const float left = horizontalDistance(view.player, goal_.spot);
    if (left <= goal_.radius) {
        // Stamped on the first look inside the radius only, since keep measures the length of the
        // stay from it.
        if (doing_.arrivedAt < 0.0) {
            walker_.stop(engine);
            doing_.arrivedAt = doing_.changedAt = view.now;
        }
        return true;
    }
    if (doing_.arrivedAt >= 0.0 || !walker_.walking()) {
        // Pushed off the spot, or the walk ran out short of it: walk again.
        doing_.arrivedAt = -1.0;
        refreshGrid(engine, view.now, false);
        walker_.walk(route(view.player));
    }
    if (view.playerHeld) {
        // The camera holds the player: none of this counts against the walk.
        doing_.startedAt += 0.1;
        doing_.checkedAt = view.now;
        return false;
    }
    doing_.bestLeft = std::min(doing_.bestLeft, left);
    // With 8.0 units left at the last check, a best of 7.6 passes and 7.8 does not. Distance is in
    // a straight line, so a long detour can count as no progress. Failed checks add up over the
    // whole goal: three bring a new route on a fresh grid, the fourth gives up.
    if (view.now - doing_.checkedAt >= kProgressCheck) {
        const bool gotCloser = doing_.bestLeft <= doing_.seenLeft - kProgressNeeded;
        doing_.seenLeft = doing_.bestLeft;
        doing_.checkedAt = view.now;
        if (!gotCloser && ++doing_.replans <= kReplansAllowed) {
            refreshGrid(engine, view.now, true);
            walker_.walk(route(view.player));
        }
    }
    if (doing_.replans > kReplansAllowed || view.now - doing_.startedAt > kWalkTimeout) {
        engine.log.write("autoplay: could not reach " + goal_.key);
        walker_.stop(engine);
        giveUp(view, kFailedFor);
    }
    return false;
}

// Tells whether the goal's aim is met, wherever the player is. Kinds not listed here end by time
// or by what keep sees at the spot.
bool Autoplay::finished(Engine& engine, const SceneView& view) {
    switch (goal_.kind) {
    case Goal::Kind::Fetch: return view.carried(goal_.item) >= goal_.want || view.carried() >= view.handLimit;
    case Goal::Kind::Treat: {
        // Looked up again in the current view, as the bed's needs change; a bed no longer listed
        // counts as done.
        const auto bed = std::find_if(view.beds.begin(), view.beds.end(),
                                      [&](const BedSeen& b) { return b.bed.get() == goal_.subject.get(); });
        return bed == view.beds.end() || !bed->needs || view.carried(goal_.item) == 0;
    }
    case Goal::Kind::Buy: {
        const Purchase& p = goal_.purchase;
        if (p.kind != Purchase::Kind::Pad) return false;
        // A pad missing from the view is taken as bought. Running out of money also ends the goal,
        // but without the log line.
        const bool gone = std::none_of(view.pads.begin(), view.pads.end(),
                                       [&](const PadSeen& s) { return s.pad.get() == p.where.get(); });
        if (gone) boughtLog(engine, view);
        return gone || view.money <= 0;
    }
    default: return false;
    }
}

void Autoplay::boughtLog(Engine& engine, const SceneView& view) {
    char text[160];
    std::snprintf(text, sizeof text, "autoplay: bought %s at %.1f s", goal_.key.c_str(), view.now);
    engine.log.write(text);
}

// True means stay with the goal. False sends plan on to rest or decide, whether the goal was met
// or given up.
bool Autoplay::keep(Engine& engine, const SceneView& view) {
    const double now = view.now;
    switch (goal_.kind) {
    case Goal::Kind::Wait: return now - doing_.startedAt < 1.0;
    case Goal::Kind::Drop:
        tapShown(engine, kDropButton);
        return false;
    default: break;
    }
    if (finished(engine, view)) return false;
    if (!walkTo(engine, view)) return goal_.kind != Goal::Kind::None;
    const double stayed = now - doing_.arrivedAt;
    // True until the count has stood unchanged for 4 s; arrival starts that time afresh. seenCount
    // holds carried items for Fetch, the price left for a pad, and the money before the tap for a
    // dialog.
    auto watchCount = [&](int count) {
        if (count != doing_.seenCount) {
            doing_.seenCount = count;
            doing_.changedAt = now;
        }
        return now - doing_.changedAt < kStayWithoutChange;
    };
    switch (goal_.kind) {
    case Goal::Kind::Fetch:
        if (watchCount(view.carried(goal_.item))) return true;
        giveUp(view, kFailedFor);
        return false;
    case Goal::Kind::Treat:
        if (stayed < kStayWithoutChange) return true;
        giveUp(view, kFailedFor);
        return false;
    case Goal::Kind::Desk:
        // Step 3 of the tutorial holds the player at the desk for up to 25 s, and earlier steps
        // leave at once. From step 4 on the stay lasts at least 1.5 s, then as long as patients or
        // money are there; past 25 s the desk is passed over for 5 s.
        if (view.tutorialStep == 3) return stayed < kDeskStay;
        if (view.tutorialStep < 4) return false;
        if (stayed > kDeskStay) {
            giveUp(view, 5.0);
            return false;
        }
        return stayed < 1.5 || view.patientsAtDesk > 0 || view.moneyPiles > 0;
    case Goal::Kind::Buy: {
        const Purchase& p = goal_.purchase;
        if (p.kind == Purchase::Kind::Pad) {
            const auto pad = std::find_if(view.pads.begin(), view.pads.end(),
                                          [&](const PadSeen& s) { return s.pad.get() == p.where.get(); });
            // finished has just ended any goal whose pad left this view, so the search above finds
            // one; moving that check after this line would break it.
            if (watchCount(pad->price)) return true;
            giveUp(view, kFailedFor);
            return false;
        }
        if (!shown(engine, p.dialog)) {
            if (doing_.tapped) {
                if (view.money < doing_.seenCount && !doing_.logged) boughtLog(engine, view);
                return false;  // bought and shut, or shut after
            }
            if (stayed <= kDialogWait) return true;  // the dialog may open a moment late
            // Standing in the zone since an earlier visit: it opens only on the way in.
            giveUp(view, kDialogWait);
            return false;
        }
        // The first look at the open dialog notes the money and taps if the price can be met.
        // Later looks compare against that sum to log the purchase once, and close the dialog.
        if (!doing_.tapped) {
            doing_.tapped = true;
            doing_.seenCount = view.money;
            if (view.money >= p.price) tapShown(engine, p.button);
            return true;
        }
        if (view.money < doing_.seenCount && !doing_.logged) {
            doing_.logged = true;
            boughtLog(engine, view);
        }
        tapShown(engine, p.dialog + "/BTN_Close");
        if (stayed > kStayWithoutChange) {
            giveUp(view, kFailedFor);
            return false;
        }
        return true;
    }
    default: return false;  // wander: there
    }
}

void Autoplay::closeStrayDialogs(Engine& engine, const SceneView& view) {
    // Leaves half a second after a successful tap before trying again.
    if (view.now - lastCloseTap_ < 0.5) return;
    for (std::size_t i = 0; i < std::size(kDialogs); ++i) {
        // The dialog of the current purchase is left to keep, which taps its button before closing
        // it.
        if (goal_.kind == Goal::Kind::Buy && goal_.purchase.dialog == kDialogs[i]) continue;
        if (!dialogs_[i].get()) dialogs_[i] = engine.scene.find(kDialogs[i]);
        const GameObject* dialog = dialogs_[i].get();
        if (!dialog || !dialog->activeInHierarchy()) continue;
        if (tapShown(engine, std::string(kDialogs[i]) + "/BTN_Close")) lastCloseTap_ = view.now;
    }
}

}  // namespace wr::app::bot
