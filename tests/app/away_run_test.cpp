#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/away_run.h"
#include "app/game_session.h"
#include "game/away/away_clock.h"
#include "game/away/away_takings.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "support/run_game.h"

namespace wr {
namespace {

// Everything bought, nobody playing: the hospital that earns most alone.
std::string boughtHospital(int money = 500, int lastSave = 0, int uncollected = 0) {
    std::string beds;
    for (int bed = 1; bed <= 32; ++bed) beds += ", \"UNLOCK_BED" + std::to_string(bed) + "\": 1";
    return R"({"format": 1, "float": {}, "int": {"FirstTime_Default_Value_SET": 100, "GAME_INFO_TUTORIAL": 4,
        "PLAYER_Hand_ITEM_LIMIT": 4, "BUY_CASHIER_HELP": 1, "BUY_HELPER_ASSI": 1, "BUY_WAX_TREATMENT": 1,
        "UNLOCK_AREA1": 1, "TOTAL_GAME_MONEY": )" +
           std::to_string(money) + ", \"AWAY_LAST_SAVE_CLOCK\": " + std::to_string(lastSave) +
           ", \"AWAY_UNCOLLECTED_MONEY\": " + std::to_string(uncollected) + beds + "}}";
}

app::Options optionsFor(const std::string& dir) {
    app::Options o;
    o.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
    o.dataDir = dir;
    o.headless = true;
    o.seed = 1;
    return o;
}

struct Economy {
    int money = 0;
    int patients = 0;
};

// The fast run's economy against the 60 Hz game's over the same hour alone: the coarse step
// and the skipped drawing components change when things happen by at most a step, never what
// happens. Over an hour about 470 patients pay; a walk's arrival is seen up to a step late,
// which shifts the last payments of the hour across its end, and the 60 Hz game itself moves by
// about 1% between step lengths, so the two agree within 3% (about a dozen patients), not to the coin.
TEST(AwayRun, AnHourPlayedFastEarnsWhatTheSixtyHertzGameEarns) {
    constexpr double kHour = 3600.0;
    Economy fast, slow;
    {
        app::GameSession s;
        const std::string dir = test::freshDir("away_fast");
        test::writeText(dir + "/prefs.json", boughtHospital());
        std::string error;
        ASSERT_TRUE(s.open(optionsFor(dir), &error)) << error;
        s.start();
        const app::AwayResult r = app::playAway(s.engine, kHour, 1000);
        EXPECT_DOUBLE_EQ(r.seconds, kHour);
        fast = {r.money, r.patients};
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayUncollected), r.money);
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayLastSave), 1000 + 3600);
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::TotalGameMoney), 500);  // nothing collected by itself
    }
    {
        app::GameSession s;
        const std::string dir = test::freshDir("away_slow");
        test::writeText(dir + "/prefs.json", boughtHospital());
        std::string error;
        ASSERT_TRUE(s.open(optionsFor(dir), &error)) << error;
        s.start();
        for (int frame = 0; frame < 60 * 3600; ++frame) s.frame(1.0 / 60.0);
        const game::Takings t = game::gatherDeskPiles(s.engine.scene);
        slow = {t.money, game::Manager_Game::Instance->PatientsPaid};
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::TotalGameMoney), 500);
    }
    std::printf("fast: %d money, %d patients; 60 Hz: %d money, %d patients\n", fast.money, fast.patients, slow.money,
                slow.patients);
    ASSERT_GT(slow.patients, 100);
    EXPECT_NEAR(fast.patients, slow.patients, 0.03 * slow.patients);
    EXPECT_NEAR(fast.money, slow.money, 0.03 * slow.money);
}

}  // namespace
}  // namespace wr
