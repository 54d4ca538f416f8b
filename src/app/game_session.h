#pragma once
// One run of the game: the engine with every type registered, the prefs opened, the level
// loaded and started, and what happens at the end (final write, state dump).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/away_run.h"
#include "app/command_line.h"
#include "app/replay.h"
#include "platform/engine/engine.h"
#include "platform/level/level.h"
#include "platform/nav/scene_navigation.h"
#include "platform/physics/scene_physics.h"

namespace wr::app {

class GameSession {
public:
    GameSession();

    /// Opens the data folder and loads the level; false with a one-line `error`.
    bool open(const Options& options, std::string* error);
    /// The store this session opens in the data folder (default prefs.json); call before open.
    void useStore(std::string fileName) { storeFile_ = std::move(fileName); }
    /// Opens the next level of a run after `finished` (options.level names it): the log, the
    /// game time, the seed, the recording or replay and the data folder's lock carry over; the
    /// store is useStore's file, or `freshPrefs` when `finished` kept its prefs in memory.
    /// False with a one-line `error`.
    bool openAfter(GameSession& finished, const Options& options, const std::string& freshPrefs, std::string* error);
    /// Starts the services and puts the level into play (creation steps run here). `beforeAway`
    /// runs before a time away is played, so what it adds plays the time away as a replay does.
    void start(const std::function<void()>& beforeAway = {});
    /// Runs one frame; the first also initialises analytics. A replay plays its next
    /// recorded frame instead, whatever `seconds` says.
    void frame(double seconds);
    /// The seed of the random source this game was started with.
    std::uint64_t seed() const { return seed_; }
    bool replaying() const { return replay_->active(); }
    /// A replay has played its last recorded frame: the run ends here.
    bool replayEnded() { return replay_->active() && replay_->finished(); }
    /// Final write of the prefs and the state dump; false with a one-line `error`.
    bool finish(const std::string& dumpPath, std::string* error);
    /// --record: the file holds every frame played so far (and the recording goes on).
    bool flushRecording(std::string* error) { return recorder_->flush(error); }
    /// --record: the recording ends here, its file complete; the game plays on unrecorded.
    bool endRecording(std::string* error) { return recorder_->finish(error); }
    bool recording() const { return recorder_->active(); }
    /// The recording's header (--replay), for the hospital it was made in.
    const RecordingHeader* replayHeader() const { return replay_->active() ? &replay_->header() : nullptr; }
    /// The app goes to the background: flush now, and tell the social client on return.
    void suspend();
    void resume();
    /// Plays the time away since the store's last save (the wall clock's, in a person's game;
    /// --away's in a tool run) now, before the next frame; start() and a page shown again call it.
    void playTimeAway();
    /// What the last time away played did (for its card); none before any.
    const std::optional<AwayResult>& lastAway() const { return lastAway_; }
    /// Told the share done while a long time away plays (a progress bar).
    std::function<void(double share)> awayProgress;
    /// The browser: a time away is played a slice per animation frame (continueAway), so the
    /// page can draw its progress; nothing else runs until it is over.
    bool awayInSlices = false;
    bool awayPlaying() const { return pendingAway_ != nullptr; }
    /// Plays the pending time away for about `wallSeconds` of real time; the share done.
    double continueAway(double wallSeconds);
    /// Unix seconds now; a person's game keeps its last save by it.
    std::function<std::int64_t()> wallClock;
    /// True when the run ends with changes the prefs file could not take.
    bool progressUnsaved() const;
    /// "Progress not saved: <why>" while saving fails, for the window's notice; else empty.
    const std::string& saveNotice() const { return engine.prefs.saveError(); }
    /// One line about the run so far: frames, game time, objects, where the prefs live.
    std::string summary(const std::string& title) const;
    /// "state hash: <16 hex digits>", equal for two runs that played the same game.
    std::string stateHashLine() const;

    SceneNavigation navigation;  // before the engine: outlives the agents in its scene
    Engine engine;
    ComponentRegistry registry;
    Level level;
    ScenePhysics physics;  ///< engine.physics; declared last so it lets go of colliders first

private:
    /// --record: the header, then a recorder listening to the engine.
    bool startRecording(const Options& options, std::string* error);
    /// --replay: the recorded prefs in place of the folder's; a warning for another level.
    bool startFromRecording(const Options& options, std::string* error);

    // After the engine: lets go of its hooks first. Held by pointer so a run's next level takes them over.
    std::unique_ptr<ReplayRecorder> recorder_ = std::make_unique<ReplayRecorder>();
    std::unique_ptr<ReplayPlayer> replay_ = std::make_unique<ReplayPlayer>();
    std::string storeFile_ = PrefsStore::kFileName;
    /// Plays `seconds` away from the stored clock `fromClock`, noted in the recording.
    void runAway(double seconds, int fromClock);
    /// A person's game: the store's last save is now.
    void stampClock();
    /// The time away is over: its card, and a person's game stamps the clock.
    void awayDone(const AwayResult& result);
    bool clockRuns_ = false;            // a person's game (not a tool run, not a replay)
    std::optional<double> awayAsked_;   // --away
    std::optional<AwayResult> lastAway_;
    double sinceStamp_ = 0.0;           // real seconds since the clock was last stamped
    std::optional<Vec3> playerStart_;   // where the player stood as the game started
    std::unique_ptr<AwayRun> pendingAway_;  // a time away played in slices, not yet over
    std::uint64_t seed_ = 1;
    bool firstFrameDone_ = false;
    bool saveFailingShown_ = false;  ///< stderr was told saving fails, not yet that it recovered
    /// Tells stderr when saving starts failing and when it works again.
    void reportSaving();
};

}  // namespace wr::app
