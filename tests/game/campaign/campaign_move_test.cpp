// Moving on to the next hospital: a kill at any point of the move's writes leaves the folder
// in one of two whole states (the finished hospital current with all it bought, or the next one
// current and fresh), a returning player lands in the current one with the settings carried,
// and the finished store is never written again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/campaign_run.h"
#include "game/campaign/Campaign_NextHospital.h"
#include "game/campaign/campaign_levels.h"
#include "game/campaign/campaign_store.h"
#include "game/campaign/fresh_store.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "platform/core/log.h"
#include "platform/prefs/atomic_file.h"
#include "support/finished_hospital.h"
#include "support/hospital_level.h"
#include "support/run_game.h"

namespace wr::game {
namespace {

// Where a kill lands in the move: before a write, halfway through its temporary, with the
// temporary whole but not yet renamed into place, or never.
enum class Cut { Before, Half, Unrenamed };
struct KillPoint {
    const char* name;
    int write;  // 0: the new store, 1: the campaign record, 2: no kill
    Cut cut;
    int landsIn;
};

// Stands in for the crash-safe writer and dies at `point`, leaving what a kill there leaves.
FileWriter killingAt(const KillPoint& point, int& writes) {
    return [&point, &writes](const std::string& path, const std::string& text, std::string* error) {
        if (writes++ != point.write) return fs::writeFileAtomic(path, text, error);
        if (point.cut != Cut::Before)
            test::writeText(fs::temporaryPath(path), point.cut == Cut::Half ? text.substr(0, text.size() / 2) : text);
        if (error) *error = "killed";
        return false;
    };
}

app::Options inFolder(const std::string& dir) {
    app::Options o;
    o.dataDir = dir;
    o.headless = true;
    return o;
}

// A returning player's start: which hospital, and what its store holds once started.
struct Landed {
    int hospital = 0;
    int money = 0;
    int tutorial = 0;
    float sound = -1.0f;
    int largeText = 0;
    bool allBought = false;
};

Landed startIn(const std::string& dir) {
    app::CampaignRun run;
    std::string error;
    EXPECT_TRUE(run.open(inFolder(dir), test::kHospitalLevel, &error)) << error;
    if (!error.empty()) return {};
    run.start();
    run.session().frame(1.0 / 60.0);
    const PrefsStore& p = run.session().engine.prefs;
    const auto* way = run.session().engine.scene.findComponent<Campaign_NextHospital>();
    return {run.hospital(), p.getInt(keys::TotalGameMoney), p.getInt(keys::GameInfoTutorial),
            p.getFloat(keys::SoundVolume), p.getInt(keys::A11yLargeText), way && way->PadShown};
}

TEST(CampaignMove, AKillAtAnyPointOfTheWritesLeavesOneOfTheTwoWholeStates) {
    const KillPoint points[] = {
        {"before the new store", 0, Cut::Before, 1},
        {"halfway through the new store", 0, Cut::Half, 1},
        {"the new store written, not renamed", 0, Cut::Unrenamed, 1},
        {"the new store in place, before the record", 1, Cut::Before, 1},
        {"halfway through the record", 1, Cut::Half, 1},
        {"the record written, not renamed", 1, Cut::Unrenamed, 1},
        {"no kill", 2, Cut::Before, 2},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.name);
        const std::string dir = test::freshDir("campaign-kill");
        test::writeText(dir + "/prefs.json", test::kFinishedHospitalPrefs);
        {
            PrefsStore finished;  // the killed game's store: its lock goes with it
            Log log;
            ASSERT_TRUE(finished.open(dir, log, nullptr));
            CampaignRecord record;
            const FinishedLevel done{1, 1767225600, 1500.0, 120, 30000};
            int writes = 0;
            std::string error;
            const bool moved = WriteMove(dir, record, done, FreshStoreText(finished), killingAt(point, writes), &error);
            EXPECT_EQ(moved, point.write == 2);
            EXPECT_EQ(record.current, point.landsIn);  // what the running game believes is what the disk says
        }
        const Landed landed = startIn(dir);
        EXPECT_EQ(landed.hospital, point.landsIn);
        if (landed.hospital == 1) {
            EXPECT_EQ(landed.money, 7777);
            EXPECT_TRUE(landed.allBought);  // and so the pad is there again
        } else {
            EXPECT_EQ(landed.money, 50);
            EXPECT_FALSE(landed.allBought);
            const nlohmann::json record = test::readJson(dir + "/campaign.json");
            EXPECT_EQ(record["current"], 2);
            ASSERT_EQ(record["finished"].size(), 1u);
            EXPECT_EQ(record["finished"][0]["patients"], 120);
        }
        // Fresh or finished, never a mix: the tutorial is done and the settings are the player's.
        EXPECT_EQ(landed.tutorial, keys::kTutorialFinished);
        EXPECT_EQ(landed.sound, 0.0f);
        EXPECT_EQ(landed.largeText, 1);
        EXPECT_EQ(test::readJson(dir + "/prefs.json")["int"]["TOTAL_GAME_MONEY"], 7777);
    }
}

}  // namespace
}  // namespace wr::game
