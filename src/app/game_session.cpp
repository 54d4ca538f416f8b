#include "app/game_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <cstdio>
#include <ctime>

#include "app/game_types.h"
#include "game/away/away_card.h"
#include "game/away/away_clock.h"
#include "game/away/away_takings.h"
#include "game/core/prefs_keys.h"
#include "platform/core/bounded_read.h"
#include "platform/core/safe_text.h"
#include "platform/level/state_dump.h"
#include "platform/prefs/atomic_file.h"
#include "platform/level/state_hash.h"

namespace wr::app {

GameSession::GameSession() : level(registry, engine.ui), physics(engine, physics::WorldSettings{2.0f}) {
    registerAllTypes(registry, engine.ui);
    engine.prefs.setRanges(game::keys::kStoredRanges);
    engine.prefs.setLog(engine.log);
    engine.navigation = &navigation;
    wallClock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

bool GameSession::open(const Options& options, std::string* error) {
    std::string why;
    if (!options.log.empty() && !engine.log.openFile(options.log, &why)) {
        if (error) *error = "cannot write the log file " + shownName(options.log, 160) + ": " + why;
        return false;
    }
    if (!options.replay.empty() && !replay_->load(options.replay, error)) return false;
    // Tool runs repeat themselves; a person's game gets a fresh seed each time.
    const auto clockSeed = static_cast<std::uint64_t>(std::time(nullptr));
    seed_ = replay_->active() ? replay_->header().seed : options.seed.value_or(options.headless ? 1 : clockSeed);
    engine.random.reseed(seed_);
    const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    std::string probe;
    // A replay keeps its prefs in memory unless given a folder: it never plays over a player's progress.
    const bool prefsInMemory = replay_->active() && options.dataDir.empty();
    // A replay writes the recording's progress into its folder: never over a player's.
    if (replay_->active() && !prefsInMemory && fs::readBounded(fs::joinPath(dataDir, storeFile_), 1, probe) != fs::ReadResult::Missing) {
        if (error) *error = "--replay would replace the progress in " + shownName(dataDir, 200) + ": give it an empty data folder or none";
        return false;
    }
    engine.prefs.setFileName(storeFile_);
    if (!prefsInMemory && !engine.prefs.open(dataDir, engine.log, error)) return false;
    engine.prefs.writeInBackground();  // the frame never waits on the disk (desktop)
    if (!engine.prefs.setAsidePath().empty())
        std::fprintf(stderr, "wardround: %s\n", engine.log.lines().back().c_str());
    if (replay_->active() && !startFromRecording(options, error)) return false;
    // A tool's windowed run (--seconds, --screenshot) repeats itself: it reads no wall clock.
    clockRuns_ = !options.headless && !replay_->active() && !prefsInMemory && !options.seconds && options.screenshot.empty();
    awayAsked_ = replay_->active() ? std::nullopt : options.away;
    if (!level.load(options.level, engine.scene, error)) return false;
    // Sizes within each field's bound can still add up past what a build may allocate.
    if (std::string why; !navigation.checkSize(engine.scene, &why)) {
        if (error) *error = shownName(options.level, 160) + ": " + why;
        return false;
    }
    return options.record.empty() || startRecording(options, error);
}

bool GameSession::openAfter(GameSession& finished, const Options& options, const std::string& freshPrefs,
                            std::string* error) {
    engine.log.takeOver(finished.engine.log);
    seed_ = finished.seed_;
    engine.random.reseed(seed_);
    // Game time runs on through the move: waits, --seconds and recordings count from the run's start.
    engine.time = finished.engine.time;
    engine.time.accumulator = 0.0;
    engine.time.frameDelta = 0.0;
    engine.time.inPhysicsStep = false;
    engine.input.screenWidth = finished.engine.input.screenWidth;
    engine.input.screenHeight = finished.engine.input.screenHeight;
    engine.uiOptions = finished.engine.uiOptions;
    clockRuns_ = finished.clockRuns_;  // the next hospital's store keeps the clock as the last one did
    awayInSlices = finished.awayInSlices;
    awayProgress = finished.awayProgress;
    replay_ = std::exchange(finished.replay_, std::make_unique<ReplayPlayer>());
    recorder_ = std::exchange(finished.recorder_, std::make_unique<ReplayRecorder>());
    recorder_->rebind(engine);
    const PrefsStore& before = finished.engine.prefs;
    if (before.folder().empty() || !before.writesNothing().empty()) {
        engine.prefs.clear();
        std::string why;
        if (!engine.prefs.parse(freshPrefs, &why)) {
            if (error) *error = "the next hospital's first store is damaged: " + why;
            return false;
        }
        // Still not saving: this store is as unwritable as the one it follows.
        if (!before.writesNothing().empty()) engine.prefs.writeNothing(before.writesNothing(), "");
    } else {
        if (!engine.prefs.openAfter(finished.engine.prefs, storeFile_, engine.log, error)) return false;
        engine.prefs.writeInBackground();
    }
    if (!level.load(options.level, engine.scene, error)) return false;
    if (std::string why; !navigation.checkSize(engine.scene, &why)) {
        if (error) *error = shownName(options.level, 160) + ": " + why;
        return false;
    }
    return true;
}

namespace {

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The level file's own bytes tell a recording made on another version of the level.
std::string levelHash(const std::string& path) {
    std::string bytes;
    return fs::readBounded(path, std::size_t{64} << 20, bytes) == fs::ReadResult::Ok ? bytesHash(bytes) : "";
}

}  // namespace

bool GameSession::startRecording(const Options& options, std::string* error) {
    RecordingHeader header;
    header.seed = seed_;
    header.levelName = baseName(options.level);
    header.levelHash = levelHash(options.level);
    header.prefs = engine.prefs.serialise();
    return recorder_->open(options.record, header, engine, error);
}

bool GameSession::startFromRecording(const Options& options, std::string* error) {
    const RecordingHeader& h = replay_->header();
    engine.prefs.clear();
    std::string why;
    if (!h.prefs.empty() && !engine.prefs.parse(h.prefs, &why)) {
        if (error) *error = shownName(options.replay, 160) + ":" + std::to_string(h.prefsLine) + ": its prefs are damaged: " + why;
        return false;
    }
    if (!engine.prefs.folder().empty()) engine.prefs.flush();  // the folder starts as the recorded game did
    if (h.levelName != baseName(options.level) || h.levelHash != levelHash(options.level))
        std::fprintf(stderr, "wardround: %s was recorded on another level (%s); the replay may go its own way\n",
                     shownName(options.replay, 160).c_str(), shownName(h.levelName, 80).c_str());
    return true;
}

void GameSession::start(const std::function<void()>& beforeAway) {
    engine.services.social.initialise();
    engine.services.social.activate();
    engine.services.adverts.start();
    level.start(engine.scene);
    navigation.rebuild(engine);  // agents placed at start find the surface before the first frame
    if (const GameObject* player = engine.scene.findWithTag("Player")) playerStart_ = player->position();
    // What a time away took in and the game closed before COLLECT is the player's now.
    game::creditUncollected(engine.prefs);
    if (beforeAway) beforeAway();  // a replay plays the time away inside its first frame, after this
    if (!replay_->active()) playTimeAway();  // a replay's time away comes with its first frame
}

namespace {
// Away time asked for on the command line obeys the clock's rules: whole seconds, under 30 none.
double awayAskedSeconds(double asked) {
    const double whole = std::floor(std::min(asked, game::kMostAway));
    return whole < game::kLeastAway ? 0.0 : whole;
}
}  // namespace

void GameSession::playTimeAway() {
    if (pendingAway_) return;  // one at a time: the one playing reaches the clock's now
    const int last = engine.prefs.getInt(game::keys::AwayLastSave);
    if (awayAsked_) {
        const double seconds = awayAskedSeconds(*awayAsked_);
        awayAsked_.reset();
        if (seconds > 0.0) runAway(seconds, last);
        return;
    }
    if (!clockRuns_) return;
    const std::int64_t now = wallClock();
    const double seconds = game::awaySeconds(last, now);
    if (seconds > 0.0) runAway(seconds, game::storedClock(now - static_cast<std::int64_t>(seconds)));
    else stampClock();
}

void GameSession::runAway(double seconds, int fromClock) {
    recorder_->noteAway(seconds, fromClock);
    // Nobody is at the controls: the player waits where the game starts, on no pad or zone.
    if (GameObject* player = engine.scene.findWithTag("Player"); player && playerStart_) player->setPosition(*playerStart_);
    AwaySettings settings;
    settings.progress = awayProgress;
    auto run = std::make_unique<AwayRun>(engine, seconds, fromClock, settings);
    if (awayInSlices && !replay_->active()) {
        pendingAway_ = std::move(run);
        return;
    }
    while (run->play(1 << 20)) {
    }
    const AwayResult result = run->result();
    run.reset();
    awayDone(result);
}

double GameSession::continueAway(double wallSeconds) {
    if (!pendingAway_) return 1.0;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wallSeconds));
    constexpr int kFramesBetweenLooks = 200;  // about a millisecond of frames
    while (pendingAway_->play(kFramesBetweenLooks) && Clock::now() < until) {
    }
    const double share = pendingAway_->share();
    if (pendingAway_->over()) {
        const AwayResult result = pendingAway_->result();
        pendingAway_.reset();
        awayDone(result);
    }
    return share;
}

void GameSession::awayDone(const AwayResult& result) {
    lastAway_ = result;
    game::showAwayCard(engine.scene, result.seconds, result.patients, result.money);
    stampClock();
}

void GameSession::stampClock() {
    sinceStamp_ = 0.0;
    if (!clockRuns_ || pendingAway_) return;  // a time away playing stamps the clock it reached
    const int clock = game::storedClock(wallClock());
    engine.prefs.setInt(game::keys::AwayLastSave, clock);
    recorder_->noteClock(clock);
}

void GameSession::frame(double seconds) {
    while (pendingAway_) continueAway(1.0);  // a frame comes after the time away, never inside it
    if (!firstFrameDone_) engine.services.analytics.initialise();
    firstFrameDone_ = true;
    if (replay_->active()) {
        const RecordedFrame* f = replay_->next();
        if (!f) return;
        if (f->suspended) suspend();
        if (f->resumed) resume();
        if (f->away) runAway(f->away->seconds, f->away->clock);
        if (f->clock) engine.prefs.setInt(game::keys::AwayLastSave, *f->clock);
        replay_->feed(engine, *f);
        seconds = f->seconds;
    } else {
        // What is recorded must replay: no frame shorter than a recording may hold.
        seconds = std::clamp(seconds, kMinFrameSeconds, GameTime::kMaxFrame);
    }
    // Kept about twice a minute besides each suspend and the end, so a kill plays little again.
    if (clockRuns_ && (sinceStamp_ += seconds) >= 30.0) stampClock();
    recorder_->frameStarts(seconds);
    engine.frame(seconds);
    recorder_->frameEnded();
    reportSaving();
}

void GameSession::reportSaving() {
    const bool failing = !engine.prefs.saveError().empty();
    if (failing == saveFailingShown_) return;
    saveFailingShown_ = failing;
    std::fprintf(stderr, "wardround: %s\n", failing ? engine.prefs.saveError().c_str() : "Progress saved again");
}

bool GameSession::progressUnsaved() const { return engine.prefs.dirty() && !engine.prefs.folder().empty(); }

std::string GameSession::summary(const std::string& title) const {
    char line[512];
    std::snprintf(line, sizeof line, "%s: %llu frames, %.2f s of game time, %zu objects, prefs in %s",
                  title.c_str(), static_cast<unsigned long long>(engine.time.frameCount),
                  engine.time.frameTime, engine.scene.objectCount(),
                  engine.prefs.folder().empty() ? "memory" : engine.prefs.folder().c_str());
    return line;
}

std::string GameSession::stateHashLine() const { return "state hash: " + hashText(stateHash(engine, registry)); }

void GameSession::suspend() {
    recorder_->noteSuspend();
    stampClock();
    engine.prefs.flush();  // waits for the write: the app may be killed in the background
    reportSaving();
}

void GameSession::resume() {
    recorder_->noteResume();
    engine.services.social.activate();
    playTimeAway();  // the page was hidden, or the window left: the hospital went on alone
}

bool GameSession::finish(const std::string& dumpPath, std::string* error) {
    if (!recorder_->active()) stampClock();  // a recording's last stamp is on its last frame
    engine.prefs.settle();  // the last write is on disk before the run ends
    reportSaving();
    std::string why;
    const bool recorded = recorder_->finish(&why);
    const bool dumped = dumpPath.empty() || writeStateDump(engine, registry, dumpPath, error);
    if (recorded) return dumped;
    if (!dumped) std::fprintf(stderr, "wardround: %s\n", why.c_str());  // the caller prints the dump's
    else if (error) *error = why;
    return false;
}

}  // namespace wr::app
