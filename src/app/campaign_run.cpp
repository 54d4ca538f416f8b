/*
 * Runs the campaign as a chain of game sessions, one hospital at a time. Opening settles which
 * hospital is played, points the session at that hospital's store and level, then adds the object
 * that leads onward. After a frame, a move request saves the finished store, writes the campaign
 * record and fresh store, then swaps in a newly opened session. Until those writes succeed nothing
 * here has advanced, so a failed write leaves the player in the finished hospital. A plain level
 * run passes straight through to its session.
 */
#include "app/campaign_run.h"

#include <cstdio>
#include <ctime>

#include "game/campaign/Campaign_NextHospital.h"
#include "game/campaign/campaign_levels.h"
#include "game/campaign/campaign_store.h"
#include "game/campaign/fresh_store.h"
#include "game/core/prefs_keys.h"
#include "platform/core/safe_text.h"
#include "platform/prefs/atomic_file.h"

namespace wr::app {

namespace {

// A recording made in a later hospital replays there.
int hospitalOfRecording(const std::string& path) {
    // A recording that cannot be loaded, or whose level name matches no hospital, counts as
    // hospital 1; the load error is dropped here.
    ReplayPlayer probe;
    if (!probe.load(path, nullptr)) return 1;
    for (int h = 1; h <= game::kHospitalCount; ++h)
        if (probe.header().levelName == game::HospitalLevelFile(h)) return h;
    return 1;
}

}  // namespace

// An explicit hospital wins over a recording's, and a recording's over the saved one. A level
// given without a hospital leaves the campaign out: no record is read and no pads are checked.
bool CampaignRun::open(const Options& options, const std::string& firstLevel, std::string* error) {
    options_ = options;
    campaign_ = options.level.empty() || options.hospital.has_value();
    if (!campaign_) return session_->open(options_, error);
    firstLevel_ = firstLevel;
    dataDir_ = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    if (options.hospital) hospital_ = *options.hospital;
    else if (!options.replay.empty()) hospital_ = hospitalOfRecording(options.replay);
    else {
        // Read before the store: a folder that cannot be made is reported by the session's open.
        std::string probe;
        // If the folder cannot be made, hospital_ keeps its initial 1 and the run goes on to the
        // session's open.
        if (fs::ensureFolder(dataDir_, &probe)) hospital_ = game::ReadCampaign(dataDir_, session_->engine.log).current;
        if (!session_->engine.log.lines().empty())
            std::fprintf(stderr, "wardround: %s\n", session_->engine.log.lines().back().c_str());
    }
    // The record follows the hospital being played, which may differ from the one on disk. Only
    // the finished list is carried over, so a later write keeps the earlier entries.
    record_.current = hospital_;
    if (CampaignRecord onDisk; readCampaignRecord(dataDir_, game::kHospitalCount, onDisk, nullptr) == CampaignRead::Ok)
        record_.finished = onDisk.finished;
    options_.level = game::HospitalLevelPath(firstLevel_, hospital_);
    session_->useStore(game::HospitalStoreFile(hospital_));
    return session_->open(options_, error) && openHospital(*session_, error);
}

// Needs a session that is already open, since it reads the scene's pads and the store's folder.
// Both the first hospital and every later one pass through here.
bool CampaignRun::openHospital(GameSession& session, std::string* error) {
    const std::vector<game::LevelPad> pads = game::PadsOfLevel(session.engine.scene);
    if (const game::LevelPad* p = game::PadStoringNothing(pads)) {
        if (error)
            *error = shownName(options_.level, 160) + ": the pad " + shownName(p->path, 120) +
                     " stores nothing once bought, so the level cannot be a hospital of the campaign (play it with --level)";
        return false;
    }
    // Holding the folder now: what a move killed mid-write left behind can go.
    if (!session.engine.prefs.folder().empty())
        fs::removeStaleTemporaries(fs::joinPath(dataDir_, CampaignRecord::kFileName));
    Scene& scene = session.engine.scene;
    GameObject& root = scene.createObject("Campaign");
    auto& way = root.addComponent<game::Campaign_NextHospital>("Campaign_NextHospital");
    way.Hospital = hospital_;
    way.LastHospital = hospital_ >= game::kHospitalCount;
    way.Build(pads, game::NextHospitalSpot(scene));
    way_ = Ref<game::Campaign_NextHospital>(&way);
    return true;
}

void CampaignRun::start() {
    session_->start([this] { putWayOn(); });
}

void CampaignRun::putWayOn() {
    if (!campaign_) return;
    if (GameObject* root = session_->engine.scene.find("Campaign")) session_->engine.scene.place(*root);
    session_->engine.log.write("Hospital " + std::to_string(hospital_) + " begins");
}

namespace {

// Reads the live store, so it must run while the finished session still exists. The date is in
// seconds since the Unix epoch.
FinishedLevel figuresOf(int hospital, const PrefsStore& prefs) {
    FinishedLevel done;
    done.hospital = hospital;
    done.at = static_cast<std::int64_t>(std::time(nullptr));
    done.seconds = prefs.getInt(game::keys::HospitalSeconds);
    done.patients = prefs.getInt(game::keys::HospitalPatients);
    done.money = prefs.getInt(game::keys::HospitalMoney);
    return done;
}

void logComplete(Log& log, const FinishedLevel& done) {
    // Four numbers of at most 11 characters and 41 fixed ones make 85, so the line fits.
    char line[160];
    std::snprintf(line, sizeof line, "Hospital %d complete: %.0f s, %d patients, %d money", done.hospital, done.seconds,
                  done.patients, done.money);
    log.write(line);
}

}  // namespace

// Setting lastDone_ first makes this run once, although the card may stay up for many frames. A
// failed write is only logged, and the game goes on.
void CampaignRun::finishLast() {
    lastDone_ = true;
    PrefsStore& prefs = session_->engine.prefs;
    const FinishedLevel done = figuresOf(hospital_, prefs);
    logComplete(session_->engine.log, done);
    record_.finished.push_back(done);
    // The last one stays current; the record only says when it was finished.
    if (prefs.folder().empty() || !prefs.writesNothing().empty()) return;
    std::string why;
    if (!fs::writeFileAtomic(fs::joinPath(dataDir_, CampaignRecord::kFileName), record_.serialise(), &why))
        session_->engine.log.write("The campaign record was not written: " + shownName(why, 300));
}

bool CampaignRun::afterFrame(std::string* error) {
    game::Campaign_NextHospital* way = way_.get();
    if (!campaign_ || !way) return true;
    if (way->LastHospital && way->CardShown && !lastDone_) finishLast();
    if (!way->MoveAsked) return true;
    // Cleared before the attempt, so a move that fails is not tried again on each following frame.
    way->MoveAsked = false;
    GameSession& finished = *session_;
    PrefsStore& prefs = finished.engine.prefs;
    // The finished store goes to disk whole before anything names the next hospital.
    if (prefs.writesNothing().empty() && !prefs.settle() && !prefs.folder().empty()) {
        finished.engine.log.write("Cannot move on yet: " + prefs.saveError());
        way->PadShown = false;
        return true;
    }
    // Figures and fresh store text are both taken from the finished store before the session is
    // replaced.
    const FinishedLevel done = figuresOf(hospital_, prefs);
    const std::string fresh = game::FreshStoreText(prefs);
    // A store that may not write (unread, or another game's) moves on in memory: nothing is written.
    if (!prefs.folder().empty() && prefs.writesNothing().empty()) {
        std::string why;
        if (!game::WriteMove(dataDir_, record_, done, fresh, fs::writeFileAtomic, &why)) {
            finished.engine.log.write("Cannot move on yet: " + shownName(why, 300));
            std::fprintf(stderr, "wardround: cannot move on yet: %s\n", shownName(why, 300).c_str());
            way->PadShown = false;
            return true;
        }
    } else {
        // With nothing written, the record advances in memory: leaving hospital 1 sets current to
        // 2 and adds one finished entry.
        record_.current = hospital_ + 1;
        record_.finished.push_back(done);
    }
    logComplete(finished.engine.log, done);
    // From here there is no way back: number and level already name the next hospital, so a failed
    // open ends the run.
    hospital_ += 1;
    options_.level = game::HospitalLevelPath(firstLevel_, hospital_);
    auto next = std::make_unique<GameSession>();
    next->useStore(game::HospitalStoreFile(hospital_));
    // Dropped before openHospital sets it to the new scene's component.
    way_ = {};
    if (!next->openAfter(finished, options_, fresh, error) || !openHospital(*next, error)) return false;
    // The finished level goes before the next one starts: the game's single managers (sound, game)
    // are taken by the first of their kind to start, and would otherwise be the finished ones.
    session_ = std::move(next);
    // The references finished and prefs and the pointer way belonged to the session just
    // destroyed, so nothing from here on may use them.
    session_->start([this] { putWayOn(); });
    ++generation_;
    return true;
}

}  // namespace wr::app
