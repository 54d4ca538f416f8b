/*
 * Turns the campaign record into JSON text and back, and loads it from its folder. Loading runs
 * from a size-capped read through parse, which checks the text's size and nesting before building
 * a document and each value before converting it. Results are built in a local record and moved
 * out at the end, so a failed load leaves the caller's record alone.
 */
#include "platform/prefs/campaign_record.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/bounded_read.h"
#include "platform/core/json_depth.h"
#include "platform/prefs/atomic_file.h"

namespace wr {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxRecordBytes = 64u << 10;

// Takes integers only: 2.0 is refused although it is whole. Comparing as double lets an oversized
// number fail the range check before a narrower get could wrap it.
bool wholeIn(const json& v, double lo, double hi) {
    return v.is_number_integer() && v.get<double>() >= lo && v.get<double>() <= hi;
}

}  // namespace

std::string CampaignRecord::serialise() const {
    json list = json::array();
    // JSON has no infinity or NaN, and the library would write null for them, so such a time is
    // stored as 0.
    for (const FinishedLevel& f : finished)
        list.push_back({{"hospital", f.hospital}, {"at", f.at}, {"seconds", std::isfinite(f.seconds) ? f.seconds : 0.0},
                        {"patients", f.patients}, {"money", f.money}});
    return json{{"format", 1}, {"current", current}, {"finished", list}}.dump() + "\n";
}

bool CampaignRecord::parse(const std::string& text, int most, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (text.size() > kMaxRecordBytes) return fail("the file is too large");
    if (!jsonNestsWithin(text, 8)) return fail("nests too deep");
    // With exceptions turned off, bad syntax comes back as a discarded value, tested on the next
    // line.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    if (!doc.contains("format") || doc["format"] != 1) return fail("unknown format");
    if (!doc.contains("current") || !wholeIn(doc["current"], 1, most)) return fail("\"current\" is not a hospital number");
    CampaignRecord read;
    read.current = doc["current"].get<int>();
    if (doc.contains("finished")) {
        const json& list = doc["finished"];
        if (!list.is_array() || list.size() > static_cast<std::size_t>(most)) return fail("\"finished\" is not a short list");
        for (const json& f : list) {
            if (!f.is_object() || !f.contains("hospital") || !wholeIn(f["hospital"], 1, most)) return fail("a finished hospital has no number");
            FinishedLevel l;
            // Only the number is required. The fields below keep their defaults when absent, of
            // the wrong type or out of range, so one odd value does not cost the whole record.
            l.hospital = f["hospital"].get<int>();
            // The limit lies below 2^53, so the check in double is still exact for every whole
            // number up to it.
            if (f.contains("at") && wholeIn(f["at"], 0, 9.0e15)) l.at = f["at"].get<std::int64_t>();
            // A negative time is raised to 0 rather than dropped.
            if (f.contains("seconds") && f["seconds"].is_number()) l.seconds = std::max(0.0, f["seconds"].get<double>());
            if (f.contains("patients") && wholeIn(f["patients"], 0, 2147483647.0)) l.patients = f["patients"].get<int>();
            if (f.contains("money") && wholeIn(f["money"], -2147483648.0, 2147483647.0)) l.money = f["money"].get<int>();
            read.finished.push_back(l);
        }
    }
    *this = std::move(read);
    return true;
}

CampaignRead readCampaignRecord(const std::string& folder, int most, CampaignRecord& out, std::string* why) {
    std::string text;
    const fs::ReadResult r = fs::readBounded(fs::joinPath(folder, CampaignRecord::kFileName), kMaxRecordBytes, text);
    // No file is an ordinary outcome, so `why` is left unset.
    if (r == fs::ReadResult::Missing) return CampaignRead::Missing;
    if (r == fs::ReadResult::Unreadable) {
        if (why) *why = "cannot read it";
        return CampaignRead::Unreadable;
    }
    if (r != fs::ReadResult::Ok) {
        if (why) *why = "the file is " + fs::readProblem(r, kMaxRecordBytes);
        return CampaignRead::Damaged;
    }
    CampaignRecord parsed;
    if (!parsed.parse(text, most, why)) return CampaignRead::Damaged;
    out = std::move(parsed);
    return CampaignRead::Ok;
}

}  // namespace wr
