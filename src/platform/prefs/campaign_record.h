#pragma once
// The campaign record: which of a game's levels is current and what each finished one took.
// Kept beside the stores as campaign.json, written crash-safe as they are:
// { "format": 1, "current": 2, "finished": [ { "hospital": 1, "at": 1767225600,
//   "seconds": 1500.5, "patients": 120, "money": 30000 } ] }
#include <cstdint>
#include <string>
#include <vector>

namespace wr {

struct FinishedLevel {
    int hospital = 0;
    std::int64_t at = 0;  ///< when it was finished, seconds since 1970 (UTC)
    double seconds = 0.0; ///< game seconds it took
    int patients = 0;
    int money = 0;
};

struct CampaignRecord {
    static constexpr const char* kFileName = "campaign.json";
    int current = 1;
    std::vector<FinishedLevel> finished;

    std::string serialise() const;
    /// False with a reason on anything malformed; `most` bounds the hospital numbers.
    bool parse(const std::string& text, int most, std::string* why);
};

enum class CampaignRead { Missing, Ok, Damaged, Unreadable };

/// Reads <folder>/campaign.json; Damaged and Unreadable leave `out` as it was, with `why`.
CampaignRead readCampaignRecord(const std::string& folder, int most, CampaignRecord& out, std::string* why);

}  // namespace wr
