/*
 * Finds the hospital a data folder is in and records the move to the next. The store files double
 * as evidence of progress: when the record cannot be used, ReadCampaign goes by which of them
 * exist, which works because WriteMove creates a store only when moving on.
 */
#include "game/campaign/campaign_store.h"

#include <ctime>

#include "game/campaign/campaign_levels.h"
#include "platform/core/bounded_read.h"
#include "platform/core/log.h"
#include "platform/core/safe_text.h"
#include "platform/prefs/atomic_file.h"

namespace wr::game {

namespace {

std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool storeExists(const std::string& folder, int hospital) {
    std::string probe;
    // Reads with a limit of one byte, as only the result matters: anything but Missing counts as a
    // store, even a file that fails to read.
    return fs::readBounded(fs::joinPath(folder, HospitalStoreFile(hospital)), 1, probe) != fs::ReadResult::Missing;
}

}  // namespace

CampaignRecord ReadCampaign(const std::string& folder, Log& log) {
    CampaignRecord record;
    std::string why;
    const CampaignRead read = readCampaignRecord(folder, kHospitalCount, record, &why);
    if (read == CampaignRead::Ok || read == CampaignRead::Missing) return record;
    const std::string path = fs::joinPath(folder, CampaignRecord::kFileName);
    std::string kept = "left in place";
    // Only a damaged record is renamed; after any other failure the file stays where it is.
    if (read == CampaignRead::Damaged) {
        const std::string aside = path + ".bad-" + stamp();
        std::string renameError;
        kept = fs::renameFile(path, aside, &renameError) ? "kept as " + shownName(aside, 200) : "left in place";
    }
    // The newest store is the hospital the player reached: a store is made only as the player moves on.
    record = CampaignRecord{};
    // Stops above 1 because the fresh record already stands for the first hospital. With stores
    // for 2 and 3, it takes 3.
    for (int h = kHospitalCount; h > 1; --h)
        if (storeExists(folder, h)) {
            record.current = h;
            break;
        }
    log.write("Damaged " + shownName(path, 200) + " (" + why + ") " + kept + "; playing hospital " +
              std::to_string(record.current));
    return record;
}

bool WriteMove(const std::string& folder, CampaignRecord& record, const FinishedLevel& done,
               const std::string& freshStore, const FileWriter& write, std::string* error) {
    const int next = record.current + 1;
    if (!write(fs::joinPath(folder, HospitalStoreFile(next)), freshStore, error)) return false;
    // Works on a copy, so a failed write leaves the caller's record unchanged. The caller must
    // make sure that a next hospital exists.
    CampaignRecord moved = record;
    moved.current = next;
    moved.finished.push_back(done);
    if (!write(fs::joinPath(folder, CampaignRecord::kFileName), moved.serialise(), error)) return false;
    record = std::move(moved);
    return true;
}

}  // namespace wr::game
