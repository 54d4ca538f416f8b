#pragma once
// Time away played: the hospital runs alone, fast, by the same rules, and what it took in is
// kept in the store as it goes, so a kill part way loses nothing and the next start plays only
// what is left.
#include <functional>

#include "platform/engine/engine.h"

namespace wr::app {

/// Physics step of a fast run, seconds: every wait of the rules ends within one of it (README).
inline constexpr double kAwayStep = 0.25;
/// The step while a walker nears where it is going, or a wait is about to end: arrivals are
/// seen as promptly as in the normal game's few frames.
inline constexpr double kAwayFineStep = 0.05;
/// Game seconds between two saved snapshots of a fast run.
inline constexpr double kAwaySnapshotEvery = 300.0;

struct AwaySettings {
    double step = kAwayStep;
    double fineStep = kAwayFineStep;
    double snapshotEvery = kAwaySnapshotEvery;
    /// Told the share done (0..1) about every game minute; may draw a progress bar.
    std::function<void(double share)> progress;
    /// Tests: told after every frame of the run.
    std::function<void()> afterFrame;
    /// Tests: the run stops as if killed right after this many snapshots (-1: never).
    int stopAfterSnapshots = -1;
};

struct AwayResult {
    double seconds = 0.0;  ///< game seconds played
    int patients = 0;      ///< patients who paid at the desk
    int money = 0;         ///< what they paid, now in the store's uncollected sum
    int snapshots = 0;
    bool stopped = false;  ///< ended by stopAfterSnapshots
};

/// Plays `seconds` of time away starting from the stored clock `fromClock`. Each snapshot
/// gathers the desk's piles into the uncollected sum and stamps the store's last save with
/// the clock the run has reached; the last one stamps `fromClock + seconds`.
AwayResult playAway(Engine& engine, double seconds, int fromClock, const AwaySettings& settings = {});

}  // namespace wr::app
