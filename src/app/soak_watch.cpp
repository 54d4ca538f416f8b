/*
 * Takes samples of a running game and judges them, returning an empty string when all is well and
 * one line of text for the first problem found. SoakWatch compares counters with warm-up marks and
 * balances the money; StallWatch times how long treatment has stood still. Both keep state between
 * calls, so samples must be passed in time order, and one watch serves one run. storedMoneyFits is
 * separate and stateless: it checks a stored currency against a trace of frames.
 */
#include "app/soak_watch.h"

#include <algorithm>
#include <cstdio>

#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "platform/core/routine_frames.h"

namespace wr::app {

SoakSample sampleOf(const GameSession& session, int minute) {
    SoakSample s;
    s.minute = minute;
    s.objects = session.engine.scene.objectCount();
    s.routines = session.engine.routines.waiting();
    s.routineFrames = routine_frames::live();
    s.colliders = session.physics.colliderCount();
    s.worldColliders = session.physics.world().colliderCount();
    s.agents = session.navigation.agentsWalked();
    s.logLines = session.engine.log.written();
    // Without a game the money fields stay zero and hasGame stays false, which check reports
    // before it does any money sums.
    if (const game::Manager_Game* game = game::Manager_Game::Instance) {
        s.hasGame = true;
        s.currency = game->Currency;
        s.collected = game->MoneyCollected;
        s.spent = game->MoneySpent;
        s.piles = game->PilesCollected;
    }
    return s;
}

// Warm-up samples only raise the mark and cannot fail. Later ones are held to that fixed mark plus
// the slack, so slow growth cannot drag the limit up with it. With a warm mark of 1000 objects and
// a slack of 400, 1400 passes and 1401 fails.
std::string SoakWatch::bounded(const char* what, Mark& mark, std::size_t value, std::size_t slack,
                               int minute) const {
    if (value > mark.high) mark.high = value;
    if (minute <= limits_.warmupMinutes) {
        if (value > mark.warm) mark.warm = value;
        return {};
    }
    if (value <= mark.warm + slack) return {};
    return std::string(what) + " unbounded at minute " + std::to_string(minute) + ": " + std::to_string(value) +
           " live, more than " + std::to_string(slack) + " above the first " +
           std::to_string(limits_.warmupMinutes) + " minutes' high-water mark of " + std::to_string(mark.warm);
}

// Stops at the first broken rule, so the marks and log count of the rules after it are not updated
// for that sample.
std::string SoakWatch::check(const SoakSample& s) {
    const std::string at = " at minute " + std::to_string(s.minute) + ": ";
    std::string broken = bounded("objects", objects_, s.objects, limits_.objectSlack, s.minute);
    if (broken.empty()) broken = bounded("routines", routines_, s.routines, limits_.routineSlack, s.minute);
    if (broken.empty())
        broken = bounded("routine frames", frames_, s.routineFrames, limits_.routineSlack, s.minute);
    if (broken.empty()) broken = bounded("colliders", colliders_, s.colliders, limits_.colliderSlack, s.minute);
    if (broken.empty()) broken = bounded("agents", agents_, s.agents, limits_.agentSlack, s.minute);
    // Copied before the early return, so the reported high water includes the sample that broke a
    // limit.
    objectsHigh_ = objects_.high;
    if (!broken.empty()) return broken;
    if (s.worldColliders != s.colliders)
        return "collider leak" + at + std::to_string(s.worldColliders) + " in the physics world, " +
               std::to_string(s.colliders) + " switched on in the scene";
    // logLines is a running total, so the difference is what was written since the last sample;
    // the first sample counts everything since the start.
    const std::uint64_t newLines = s.logLines - lastLogLines_;
    lastLogLines_ = s.logLines;
    if (newLines > limits_.logLinesPerMinute)
        return "log growing" + at + std::to_string(newLines) + " lines in one minute, more than " +
               std::to_string(limits_.logLinesPerMinute);
    if (!s.hasGame) return "no game" + at + "the Manager_Game is gone";
    // Starting with 50, collecting 300 and spending 120 must leave 230. The sum is done in long
    // long so that it cannot overflow int.
    const long long expected = static_cast<long long>(limits_.startCurrency) + s.collected - s.spent;
    if (s.currency != expected)
        return "money not conserved" + at + "currency " + std::to_string(s.currency) + " but " +
               std::to_string(limits_.startCurrency) + " + " + std::to_string(s.collected) + " collected - " +
               std::to_string(s.spent) + " spent = " + std::to_string(expected);
    // Cross-checks the income by a second count: 12 piles at 25 each must give 300 collected.
    const long long fromPiles = static_cast<long long>(s.piles) * limits_.pileValue;
    if (s.collected != fromPiles)
        return "money not conserved" + at + std::to_string(s.collected) + " collected but " +
               std::to_string(s.piles) + " piles x " + std::to_string(limits_.pileValue) + " = " +
               std::to_string(fromPiles);
    return {};
}

WardSample wardSampleOf(const GameSession& session, int treated) {
    WardSample s;
    s.now = session.engine.time.now();
    s.treated = treated;
    s.helperHired = session.engine.prefs.getInt(game::keys::BuyHelperAssi) == 1;
    // With no game or no upgrades manager, bedsHeld stays false and the stall clock does not run.
    if (const game::Manager_Game* game = game::Manager_Game::Instance)
        if (const game::Manager_Upgrades* beds = game->ManagerUpgrades.get())
            s.bedsHeld = !beds->ListFullHospitalBeds.empty();
    return s;
}

std::string StallWatch::check(const WardSample& s) {
    if (limit_ <= 0.0) return {};
    const bool mustTreat = s.bedsHeld && s.helperHired;
    // The clock restarts on each change in the treated count and is cleared to -1 while treatment
    // is not required, so idle time before a helper is hired does not count. With a limit of 120,
    // a last treatment seen at 300 s fails at 420 s.
    if (s.treated != treated_ || !mustTreat || since_ < 0.0) {
        treated_ = s.treated;
        since_ = mustTreat ? s.now : -1.0;
        return {};
    }
    if (s.now - since_ < limit_) return {};
    char text[200];
    std::snprintf(text, sizeof text,
                  "stalled at %.0f s: nobody treated for %.0f s while beds hold patients and the helper is hired "
                  "(%d treated in all)",
                  s.now, s.now - since_, s.treated);
    return text;
}

std::string storedMoneyFits(int stored, int loaded, const std::vector<TracedFrame>& frames, std::uint64_t written) {
    std::size_t first = frames.size();  // the frame the confirmed write holds, if any
    if (written != 0)
        for (std::size_t i = frames.size(); i-- > 0;)
            if (frames[i].serial <= written) {
                first = i;
                break;
            }
    // Also true when a write was confirmed but no frame matches it, and when the trace is empty,
    // so frames[first] below is read only for a real frame.
    const bool fromStart = first == frames.size();
    if (fromStart) {
        first = 0;
        if (stored == loaded) return {};
    }
    // The range serves only the message. The value must equal some frame's money exactly: with
    // frames at 50 and 75, a stored 60 is refused.
    int lo = fromStart ? loaded : frames[first].money, hi = lo;
    for (std::size_t i = first; i < frames.size(); ++i) {
        if (frames[i].money == stored) return {};
        lo = std::min(lo, frames[i].money);
        hi = std::max(hi, frames[i].money);
    }
    const std::string since = fromStart ? "since the run loaded " + std::to_string(loaded)
                                        : "since the write the writer last confirmed (snapshot " +
                                              std::to_string(written) + ")";
    return "stored " + std::to_string(stored) + ", but " + since + " the game had only values from " +
           std::to_string(lo) + " to " + std::to_string(hi) + " and never this one";
}

}  // namespace wr::app
