#pragma once
// The bot's line per simulated minute:
// "autoplay 12 min: money=1375 treated=41 beds=5 full=3.4 purchases=7 hash=0123456789abcdef",
// where full is the mean count of beds holding a patient over the minute, at each look.
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/engine/engine.h"
#include "platform/level/component_registry.h"

namespace wr::app::bot {

class Progress {
public:
    /// Counts patients newly treated (by anyone) since the last look.
    void watch(const Engine& engine);
    /// The line for minute `minute`, from what the game shows now.
    std::string line(const Engine& engine, const ComponentRegistry& registry, int minute) const;
    int treated() const { return treated_; }
    /// A new scene: the count goes on from `before`'s, the patients it tracked are gone.
    void carryCount(const Progress& before) { treated_ = before.treated_, lastFull_ = before.lastFull_; }
    /// Beds holding a patient, on average over the looks since `startMinute`.
    /// (The last minute's, when no look has come since.)
    double meanFull() const { return looks_ > 0 ? fullSum_ / looks_ : lastFull_; }
    void startMinute() { lastFull_ = meanFull(), fullSum_ = 0.0, looks_ = 0; }

private:
    std::vector<ObjectRef> counted_;  // treated patients still in the scene
    int treated_ = 0;
    double fullSum_ = 0.0;
    double lastFull_ = 0.0;
    int looks_ = 0;
};

/// Everything bought so far, as the store keeps it: beds, areas, hires, wax, upgrade steps.
int purchasesStored(const PrefsStore& prefs);

}  // namespace wr::app::bot
