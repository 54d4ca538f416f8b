// The campaign through the executable and in-process: a run that moves on, its recording
// replayed to the same state, a returning player landing in the current hospital with the
// settings carried, the finished store left alone, old saves as they were, and a level that
// cannot be a hospital refused in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/campaign_run.h"
#include "game/campaign/Campaign_NextHospital.h"
#include "game/core/Manager_Game.h"
#include "game/presentation/Sound_Manager.h"
#include "game/player/Controller_Player.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/finished_hospital.h"
#include "support/hospital_level.h"
#include "support/run_game.h"

namespace wr {
namespace {

// Takes the last "state hash: " line, from the label up to its newline. With no newline after it,
// the length wraps to a huge count and substr stops at the end of the text. Output without the
// label gives "", so two runs that both lack a hash would compare equal; a caller has to check for
// "" first.
std::string hashLine(const std::string& out) {
    const auto at = out.rfind("state hash: ");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

// Compares whole lines, so "Hospital 1 begins" does not match a longer line that contains it. A
// log that cannot be opened yields no lines and reads as false.
bool logHas(const std::string& path, const std::string& line) {
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);)
        if (l == line) return true;
    return false;
}

// Three processes in a fixed order: the first fills the folder and writes the recording, the
// second replays that recording without a data folder, and the third comes back to what the first
// one left.
TEST(CampaignRun, TheBotMovesOnTheRecordingReplaysAcrossAndAReturningPlayerLandsInTheNextHospital) {
    const std::string dir = test::freshDir("campaign-run");
    test::writeText(dir + "/prefs.json", test::kFinishedHospitalPrefs);
    const test::RunResult played = test::runGame({"--headless", "--autoplay", "--seconds", "30", "--data-dir", dir,
                                                  "--record", dir + "/run.rec", "--log", dir + "/game.log"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // Both lines stand in the log of one process, which shows that the move happened during the
    // run and not at a later start.
    EXPECT_TRUE(logHas(dir + "/game.log", "Hospital 1 begins"));
    EXPECT_TRUE(logHas(dir + "/game.log", "Hospital 2 begins"));
    const nlohmann::json record = test::readJson(dir + "/campaign.json");
    EXPECT_EQ(record["current"], 2);
    ASSERT_EQ(record["finished"].size(), 1u);
    EXPECT_EQ(record["finished"][0]["hospital"], 1);
    // Taken after the first run, not from the fixture, because hospital 1 may still write its
    // store before the move. From here on the bytes must not change.
    const std::string finishedBytes = test::readText(dir + "/prefs.json");

    const test::RunResult replayed = test::runGame({"--headless", "--replay", dir + "/run.rec"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    // Without this check a hash missing from both outputs would pass the comparison below as ""
    // against "".
    EXPECT_NE(hashLine(played.out), "");
    EXPECT_EQ(hashLine(replayed.out), hashLine(played.out));

    // Neither --hospital nor --autoplay is given: the folder alone decides where the player lands,
    // and two seconds without the bot leave the carried settings as they arrived.
    const test::RunResult back = test::runGame({"--headless", "--seconds", "2", "--data-dir", dir, "--log",
                                                dir + "/back.log", "--dump-state", dir + "/back.json"});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_TRUE(logHas(dir + "/back.log", "Hospital 2 begins"));
    const nlohmann::json prefs = test::readJson(dir + "/back.json")["prefs"];
    // These four values come from the finished hospital's store and have to turn up in the dump of
    // hospital 2. Indexing a const json needs the key to be present; a key that may be absent is
    // read with value() and a default, as for BUY_HELPER_ASSI below.
    EXPECT_EQ(prefs["int"]["GAME_INFO_TUTORIAL"], 4);
    EXPECT_EQ(prefs["int"]["A11Y_LARGE_TEXT"], 1);
    EXPECT_EQ(prefs["float"]["Sound_Volume"], 0.0);
    EXPECT_EQ(prefs["float"]["VIBRATION"], 0.0);
    EXPECT_EQ(prefs["int"].value("BUY_HELPER_ASSI", 0), 0);  // a fresh hospital, not the finished one
    EXPECT_EQ(test::readText(dir + "/prefs.json"), finishedBytes);  // a finished hospital's store stays as it was
}

// Plays until the move, the player put on the pad as soon as it shows; `before` the game time just before it.
void standUntilMoved(app::CampaignRun& run, double& before) {
    std::string error;
    // Gives up after 1200 frames of 1/60 s, which is 20 s of game time, and reports nothing when
    // it does. A caller must check generation() or hospital() afterwards.
    for (int frame = 0; frame < 1200 && run.generation() == 0; ++frame) {
        // The engine, the component and the pad are looked up again in each frame, so no pointer
        // from the finished level is used after a move.
        Engine& engine = run.session().engine;
        const auto* way = engine.scene.findComponent<game::Campaign_NextHospital>();
        const GameObject* pad = way ? way->Pad.get() : nullptr;
        // The pad counts once it and its parents are active. The player takes its x and z but
        // keeps their own height, and is put back there before each frame while the pad shows.
        if (pad && pad->activeInHierarchy())
            if (auto* player = engine.scene.findComponent<game::Controller_Player>())
                player->object().setPosition({pad->position().x, player->object().position().y, pad->position().z});
        // Overwritten in each pass, so on return it holds the clock from just before the last
        // frame played, the one that ended in the move.
        before = engine.time.frameTime;
        run.session().frame(1.0 / 60.0);
        // A failed ASSERT leaves this helper but not the test that called it; the caller's own
        // check on the generation or the hospital stops it there.
        ASSERT_TRUE(run.afterFrame(&error)) << error;
    }
}

TEST(CampaignRun, InProcessTheMoveHandsOnTheLogTimeAndFolderLockAndLeavesTheFinishedStoreAlone) {
    const std::string dir = test::freshDir("campaign-inprocess");
    test::writeText(dir + "/prefs.json", test::kFinishedHospitalPrefs);
    app::Options options;
    options.headless = true;
    options.dataDir = dir;
    app::CampaignRun run;
    std::string error;
    // Opening comes before start(), and a test can still change the store in between, as the one
    // that forbids writing does.
    ASSERT_TRUE(run.open(options, test::kHospitalLevel, &error)) << error;
    run.start();
    double before = 0.0;
    standUntilMoved(run, before);
    // Exactly one move: the count starts at 0 and the helper stops as soon as it changes.
    ASSERT_EQ(run.generation(), 1);
    EXPECT_EQ(run.hospital(), 2);
    // Fetched after the move, so the checks below look at the new hospital's engine.
    Engine& engine = run.session().engine;
    EXPECT_EQ(engine.prefs.fileName(), "prefs-hospital-2.json");
    // A clock started again at zero for the new level would fall below the time noted before the
    // move.
    EXPECT_GE(engine.time.frameTime, before);  // time runs on through the move
    // The first hospital's line is found through the second one's engine, so the log went along
    // with the move.
    EXPECT_TRUE(engine.log.contains("Hospital 1 begins"));
    EXPECT_TRUE(engine.log.contains("Hospital 2 begins"));
    EXPECT_EQ(engine.scene.find("Hospital/Pads/Pad_Bed_1") != nullptr, true);  // the new level, its beds still to buy
    // The opening money of a fresh store; hospital 3 below starts with the same 50.
    EXPECT_EQ(engine.prefs.getInt("TOTAL_GAME_MONEY"), 50);
    // The game's single managers are the new level's: the finished one went before the new one started.
    ASSERT_NE(game::Manager_Game::Instance, nullptr);
    // Compares addresses: a manager left over from the finished level would point to another
    // scene.
    EXPECT_EQ(&game::Manager_Game::Instance->scene(), &engine.scene);
    ASSERT_NE(game::Sound_Manager::instance, nullptr);
    EXPECT_EQ(&game::Sound_Manager::instance->scene(), &engine.scene);
    // Read after the move, then compared after 120 more frames, which is 2 s of play in hospital
    // 2. A write that still went to the old store would show here.
    const std::string finishedBytes = test::readText(dir + "/prefs.json");
    for (int frame = 0; frame < 120; ++frame) run.session().frame(1.0 / 60.0);
    EXPECT_EQ(test::readText(dir + "/prefs.json"), finishedBytes);
    // The folder stayed held through the move: no other game got in between.
    Log log;
    // The run is still alive and holds the folder, so a second store must be refused even within
    // the same process.
    PrefsStore other;
    EXPECT_FALSE(other.open(dir, log, &error));
    EXPECT_EQ(error, "another game is using the data folder " + dir);
}

TEST(CampaignRun, AStoreThatMayNotBeWrittenMovesOnInMemoryAndWritesNothing) {
    const std::string dir = test::freshDir("campaign-nosave");
    test::writeText(dir + "/prefs.json", test::kFinishedHospitalPrefs);
    app::Options options;
    options.headless = true;
    options.dataDir = dir;
    app::CampaignRun run;
    std::string error;
    ASSERT_TRUE(run.open(options, test::kHospitalLevel, &error)) << error;
    // Set after open() and before start(), so the ban already stands when the game begins. The
    // first text is the one writesNothing() gives back after the move.
    run.session().engine.prefs.writeNothing("Open in another tab - not saved here", "the game is open in another tab");
    run.start();
    double before = 0.0;
    standUntilMoved(run, before);
    ASSERT_EQ(run.hospital(), 2);
    // The ban passes to the next hospital's store; otherwise that store would be the first to
    // write a file.
    EXPECT_EQ(run.session().engine.prefs.writesNothing(), "Open in another tab - not saved here");
    // The setting is still handed over, from memory, though no file is written.
    EXPECT_EQ(run.session().engine.prefs.getInt("GAME_INFO_TUTORIAL"), 4);
    EXPECT_FALSE(std::filesystem::exists(dir + "/campaign.json"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/prefs-hospital-2.json"));
    // Compared with the fixture itself and not with bytes read later, since not even the first
    // hospital may have written.
    EXPECT_EQ(test::readText(dir + "/prefs.json"), test::kFinishedHospitalPrefs);
}

TEST(CampaignRun, AnOldSaveLoadsAsItWasAndHospitalPicksItsOwnStore) {
    const std::string dir = test::freshDir("campaign-old");
    // A store with progress but no campaign.json beside it, and a bed already bought.
    const std::string old =
        "{\"format\":1,\"int\":{\"FirstTime_Default_Value_SET\":100,\"S_M_V_DEFAULT_ValueSET\":100,"
        "\"UPGRADE_Default_Value_SET_NEW_1\":100,\"GAME_INFO_TUTORIAL\":4,\"TOTAL_GAME_MONEY\":5555,\"UNLOCK_BED3\":1},\"float\":{}}\n";
    test::writeText(dir + "/prefs.json", old);
    const test::RunResult r = test::runGame({"--headless", "--seconds", "1", "--data-dir", dir, "--dump-state", dir + "/S.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json prefs = test::readJson(dir + "/S.json")["prefs"];
    EXPECT_EQ(prefs["int"]["TOTAL_GAME_MONEY"], 5555);
    EXPECT_EQ(prefs["int"]["UNLOCK_BED3"], 1);
    EXPECT_FALSE(std::filesystem::exists(dir + "/campaign.json"));  // nothing moved, nothing recorded

    // Uses the same folder as the old save: hospital 3 gets a file of its own and starts at 50,
    // while prefs.json must still hold 5555.
    const test::RunResult third = test::runGame({"--headless", "--seconds", "1", "--hospital", "3", "--data-dir", dir,
                                                 "--dump-state", dir + "/T.json"});
    ASSERT_EQ(third.exitCode, 0) << third.err;
    EXPECT_EQ(test::readJson(dir + "/T.json")["prefs"]["int"]["TOTAL_GAME_MONEY"], 50);
    EXPECT_TRUE(std::filesystem::exists(dir + "/prefs-hospital-3.json"));
    EXPECT_EQ(test::readJson(dir + "/prefs.json")["int"]["TOTAL_GAME_MONEY"], 5555);

    const test::RunResult both = test::runGame({"--headless", "--hospital", "2", "--level", "content/levels/hospital.json"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_EQ(both.err, "wardround: --hospital plays a hospital of the campaign; it cannot be combined with --level\n");
}

TEST(CampaignRun, ALevelWithAPadThatStoresNothingIsNoHospital) {
    const std::string content = test::freshDir("campaign-level");
    nlohmann::json level = test::readJson(test::kHospitalLevel);
    // Pad_Bed_1 made into a pad that keeps its money and stores nothing.
    bool changed = false;
    // Each level of the tree is taken by reference, so the edit lands in `level` itself and not in
    // a copy.
    for (auto& root : level["objects"])
        if (root["name"] == "Hospital")
            for (auto& child : root["children"])
                if (child["name"] == "Pads")
                    for (auto& pad : child["children"])
                        if (pad["name"] == "Pad_Bed_1") {
                            pad["components"]["Manager_Hotspot"]["upgradeType"] = "EXPANSION";
                            changed = true;
                        }
    // If the pad were renamed or moved in the level, the search would change nothing and the
    // refusal below would be tested on an ordinary hospital.
    ASSERT_TRUE(changed);
    test::writeText(content + "/hospital.json", level.dump());
    app::Options options;
    options.headless = true;
    options.hospital = 1;
    options.dataDir = test::freshDir("campaign-level-data");
    app::CampaignRun run;
    std::string error;
    // The message starts with the level's path and names the pad by its full path in the scene, so
    // both parts are compared exactly.
    EXPECT_FALSE(run.open(options, content + "/hospital.json", &error));
    EXPECT_EQ(error, content + "/hospital.json: the pad Hospital/Pads/Pad_Bed_1 stores nothing once bought, so the "
                               "level cannot be a hospital of the campaign (play it with --level)");
}

}  // namespace
}  // namespace wr
