#include <gtest/gtest.h>

#include "app/bot/autoplay.h"
#include "app/game_session.h"
#include "support/run_game.h"

namespace wr {
namespace {

// The bot driven in-process, as a bench or a soak run drives it: a returning player with money
// for the first five beds, the cashier, the wax treatment and the helper buys them all within
// three minutes, by pads and dialogs (and with what is left and earned the wing and all but two
// of the other beds), and shuts the hire dialog the helper's purchase leaves open.
TEST(AutoplaySession, AReturningPlayerWithMoneyBuysInOrderAndShutsTheDialogs) {
    app::GameSession session;
    app::Options options;
    options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
    options.dataDir = test::freshDir("autoplay_session");
    options.headless = true;
    test::writeText(options.dataDir + "/prefs.json", R"({"format": 1, "int": {"FirstTime_Default_Value_SET": 100,
        "PLAYER_Hand_ITEM_LIMIT": 4, "GAME_INFO_TUTORIAL": 4, "TOTAL_GAME_MONEY": 10000}, "float": {}})");
    std::string error;
    ASSERT_TRUE(session.open(options, &error)) << error;
    session.start();
    app::bot::Autoplay bot;
    bot.printLines = false;
    for (int frame = 0; frame < 180 * 60; ++frame) {
        bot.apply(session);
        session.frame(1.0 / 60.0);
    }
    bot.finish(session);
    const PrefsStore& prefs = session.engine.prefs;
    for (int bed = 1; bed <= 5; ++bed) EXPECT_EQ(prefs.getInt("UNLOCK_BED" + std::to_string(bed)), 1) << bed;
    for (const char* bought : {"BUY_CASHIER_HELP", "BUY_WAX_TREATMENT", "BUY_HELPER_ASSI"})
        EXPECT_EQ(prefs.getInt(bought), 1) << bought;
    for (const char* path : {"Canvas/HireMe_Dialog", "Canvas/BUY_WAX_Dialog", "Canvas/Upgrade_Dialog"}) {
        const GameObject* dialog = session.engine.scene.find(path);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->activeInHierarchy()) << path;
    }
    EXPECT_EQ(bot.minutesPlayed(), 3);
    const std::string line = bot.line(session);
    EXPECT_EQ(line.rfind("autoplay 3 min: money=", 0), 0u) << line;
    const std::size_t beds = line.find(" beds=");
    ASSERT_NE(beds, std::string::npos) << line;
    EXPECT_GE(std::stoi(line.substr(beds + 6)), 12) << line;
}

}  // namespace
}  // namespace wr
