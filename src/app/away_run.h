#pragma once
// Time away played: the hospital runs alone, fast, by the same rules, and what it took in is
// kept in the store as it goes, so a kill part way loses nothing and the next start plays only
// what is left.
#include <functional>

#include "platform/engine/engine.h"

namespace wr {
class SceneNavigation;
}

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

/// A time away played a slice at a time (the browser draws its progress between slices): the
/// engine is in its fast mode from construction until the run is over.
class AwayRun {
public:
    AwayRun(Engine& engine, double seconds, int fromClock, AwaySettings settings = {});
    ~AwayRun();
    AwayRun(const AwayRun&) = delete;
    AwayRun& operator=(const AwayRun&) = delete;
    /// Plays up to `frames` more frames; false once the run is over.
    bool play(int frames);
    bool over() const { return over_; }
    /// Share of the time played, 0..1.
    double share() const { return seconds_ > 0.0 ? done_ / seconds_ : 1.0; }
    AwayResult result() const;

private:
    void snapshot();
    void end();

    Engine& engine_;
    double seconds_;
    int fromClock_;
    AwaySettings settings_;
    double step_ = 0.0, fine_ = 0.0, every_ = 0.0, scale_ = 1.0;
    const SceneNavigation* nav_ = nullptr;
    double done_ = 0.0, nextSnapshot_ = 0.0, nextProgress_ = 0.0;
    int paidBefore_ = 0;
    AwayResult result_;
    bool over_ = false;
};

/// Plays `seconds` of time away starting from the stored clock `fromClock`. Each snapshot
/// gathers the desk's piles into the uncollected sum and stamps the store's last save with
/// the clock the run has reached; the last one stamps `fromClock + seconds`.
AwayResult playAway(Engine& engine, double seconds, int fromClock, const AwaySettings& settings = {});

}  // namespace wr::app
