// The campaign record: what it writes it reads back, anything malformed is refused whole, and a
// damaged one on disk is kept aside while the game plays the newest hospital that has a store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/campaign/campaign_store.h"
#include "platform/core/log.h"
#include "platform/prefs/campaign_record.h"
#include "support/run_game.h"

namespace wr {
namespace {

// The round trip comes first, then a table of bad texts, each parsed into a new record that
// already holds a value.
TEST(CampaignRecord, ReadsBackWhatItWritesAndRefusesWhatItCannotTrust) {
    CampaignRecord r;
    r.current = 3;
    r.finished = {{1, 1767225600, 1620.5, 410, 52000}, {2, 1767229200, 2400.0, 700, 90000}};
    CampaignRecord back;
    // The 3 is the highest hospital number parse accepts: a current of 3 passes here, while 4 is
    // refused below under the same limit.
    ASSERT_TRUE(back.parse(r.serialise(), 3, nullptr));
    EXPECT_EQ(back.current, 3);
    ASSERT_EQ(back.finished.size(), 2u);
    EXPECT_EQ(back.finished[1].hospital, 2);
    EXPECT_EQ(back.finished[1].at, 1767229200);
    EXPECT_EQ(back.finished[0].seconds, 1620.5);
    EXPECT_EQ(back.finished[0].patients, 410);

    // The rows reach deeper into the record as they go on, so each reason is pinned by itself: the
    // last has a good format, current and list, and fails only on hospital 9 against a limit of 3.
    const struct {
        const char* text;
        const char* why;
    } bad[] = {
        {"", "not a JSON object"},
        {"[1]", "not a JSON object"},
        {R"({"current":2})", "unknown format"},
        {R"({"format":2,"current":2})", "unknown format"},
        {R"({"format":1})", "\"current\" is not a hospital number"},
        {R"({"format":1,"current":4})", "\"current\" is not a hospital number"},
        {R"({"format":1,"current":0})", "\"current\" is not a hospital number"},
        {R"({"format":1,"current":1.5})", "\"current\" is not a hospital number"},
        {R"({"format":1,"current":2,"finished":{}})", "\"finished\" is not a short list"},
        {R"({"format":1,"current":2,"finished":[{"hospital":9}]})", "a finished hospital has no number"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.text);
        CampaignRecord kept;
        // Set beforehand so that a 4 or 0 leaking in from a refused row would show.
        kept.current = 2;
        std::string why;
        EXPECT_FALSE(kept.parse(b.text, 3, &why));
        EXPECT_EQ(why, b.why);
        EXPECT_EQ(kept.current, 2);  // refused whole: nothing of it taken
    }
}

TEST(CampaignRecord, ADamagedRecordIsKeptAsideAndTheNewestStoreIsPlayed) {
    const std::string dir = test::freshDir("campaign-record");
    Log log;
    EXPECT_EQ(game::ReadCampaign(dir, log).current, 1);  // a first run, or a save from before the campaign
    // Both stores hold the same empty object, so the 2 expected below can only come from the file
    // name.
    test::writeText(dir + "/prefs.json", "{}");
    test::writeText(dir + "/prefs-hospital-2.json", "{}");
    // The text stops before the value, so it is not complete JSON and gives no hospital number to
    // fall back on.
    test::writeText(dir + "/campaign.json", "{\"format\":1,\"current\":");
    const CampaignRecord read = game::ReadCampaign(dir, log);
    EXPECT_EQ(read.current, 2);
    EXPECT_FALSE(std::filesystem::exists(dir + "/campaign.json"));
    int aside = 0;
    // rfind at position 0 is a prefix test, and each match adds 1.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        aside += e.path().filename().string().rfind("campaign.json.bad-", 0) == 0;
    EXPECT_EQ(aside, 1);
    ASSERT_FALSE(log.lines().empty());
    // The same log went through the first call too, so only its last line is sure to belong to
    // this one.
    EXPECT_NE(log.lines().back().find("not a JSON object"), std::string::npos) << log.lines().back();
    EXPECT_NE(log.lines().back().find("playing hospital 2"), std::string::npos) << log.lines().back();
}

}  // namespace
}  // namespace wr
