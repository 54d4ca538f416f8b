#pragma once
// Which hospital a data folder is in, and the move to the next one. The move writes the new
// hospital's first store, then the campaign record naming it current, each crash-safe: a kill at
// any point leaves either the finished hospital current (its store complete) or the new one
// current and fresh, because the record changes last and a store is never current before it.
#include <functional>
#include <string>

#include "platform/prefs/campaign_record.h"

namespace wr {
class Log;
}

namespace wr::game {

/// The current hospital of `folder`: from its campaign record; 1 without one (a first run, or
/// a player from before the campaign). A damaged record is set aside with a line in `log`, and
/// the highest hospital with a store of its own is taken.
CampaignRecord ReadCampaign(const std::string& folder, Log& log);

/// Writes one whole file, crash-safe (fs::writeFileAtomic; tests stand in a failing one).
using FileWriter = std::function<bool(const std::string& path, const std::string& contents, std::string* error)>;

/// Moves `record` on from its current hospital, finished as `done`, to the next, whose first
/// store is `freshStore`. False with a one-line `error` when a write fails: the record on disk
/// then still names the finished hospital.
bool WriteMove(const std::string& folder, CampaignRecord& record, const FinishedLevel& done,
               const std::string& freshStore, const FileWriter& write, std::string* error);

}  // namespace wr::game
