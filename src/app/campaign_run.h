#pragma once
// A run through the campaign: the session of the current hospital, and the move to the next
// one when the game asks for it (its store and the campaign record written, the next level
// loaded in the same process, the tools told). A --level run is one session, as it always was.
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/game_session.h"
#include "platform/core/ref.h"
#include "platform/prefs/campaign_record.h"

namespace wr::game {
class Campaign_NextHospital;
}

namespace wr::app {

class CampaignRun {
public:
    /// Picks the hospital (--hospital, the recording's, or the data folder's current one) and
    /// opens its session; false with a one-line `error`. Without `options.level` the run is the
    /// campaign, whose hospitals lie beside `firstLevel` (the default level).
    bool open(const Options& options, const std::string& firstLevel, std::string* error);
    GameSession& session() { return *session_; }
    const GameSession& session() const { return *session_; }
    /// Starts the session and puts the way on into its level.
    void start();
    /// After a frame: moves on when the game asked. False with a one-line `error` when the next
    /// hospital could not be opened (the run then ends).
    bool afterFrame(std::string* error);
    /// Changes with every level loaded: what a runner keeps about the scene is stale then.
    int generation() const { return generation_; }
    int hospital() const { return hospital_; }
    /// The run's options with the level it plays now filled in.
    const Options& options() const { return options_; }
    bool inCampaign() const { return campaign_; }

private:
    bool openHospital(GameSession& session, std::string* error);
    void putWayOn();
    /// The last hospital's card shows: its line in the log and its date in the record.
    void finishLast();

    Options options_;
    std::string firstLevel_;
    std::string dataDir_;
    bool campaign_ = false;
    int hospital_ = 1;
    CampaignRecord record_;
    std::unique_ptr<GameSession> session_ = std::make_unique<GameSession>();
    Ref<game::Campaign_NextHospital> way_;
    int generation_ = 0;
    bool lastDone_ = false;
};

}  // namespace wr::app
