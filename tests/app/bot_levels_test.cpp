// The bot plays any hospital of the campaign, not only the first: it walks into wings past the
// first hospital's walls and buys pads by whatever name a level gives them, each in its turn.
#include <gtest/gtest.h>

#include <string>

#include "app/bot/purchases.h"
#include "app/bot/scene_view.h"
#include "app/bot/walk_grid.h"
#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/level/level.h"
#include "platform/nav/scene_navigation.h"

namespace wr::app::bot {
namespace {

// The largest hospital, started on a store where `bought` says what a player has bought already.
struct LargestHospitalWorld {
    SceneNavigation nav;
    Engine engine;
    ComponentRegistry registry;
    Level level{registry, engine.ui};

    void open(int bedsBought, bool wingsBought, bool stepsBought) {
        app::registerAllTypes(registry, engine.ui);
        engine.navigation = &nav;
        PrefsStore& p = engine.prefs;
        for (const char* key : {"FirstTime_Default_Value_SET", "UPGRADE_Default_Value_SET_NEW_1"}) p.setInt(key, 100);
        p.setInt("GAME_INFO_TUTORIAL", 4);
        p.setInt("PLAYER_Hand_ITEM_LIMIT", 4);
        for (int bed = 1; bed <= bedsBought; ++bed) p.setInt("UNLOCK_BED" + std::to_string(bed), 1);
        for (int area = 1; wingsBought && area <= 2; ++area) p.setInt("UNLOCK_AREA" + std::to_string(area), 1);
        for (const char* hire : {"BUY_CASHIER_HELP", "BUY_WAX_TREATMENT", "BUY_HELPER_ASSI"}) p.setInt(hire, 1);
        for (const char* slot : {"PLAYER_Hand_ITEM_LIMIT_SLOT", "PLAYER_MOVE_SPEED_SLOT", "PLAYER_BUFFER_SPEED_SLOT"})
            p.setInt(slot, stepsBought ? 3 : 0);
        std::string error;
        ASSERT_TRUE(level.load(std::string(WR_SOURCE_DIR) + "/content/levels/hospital_3.json", engine.scene, &error)) << error;
        level.start(engine.scene);
        ASSERT_TRUE(nav.rebuild(engine));
        for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);  // the bought beds and wings come back
    }
};

struct LargestHospital : ::testing::Test, LargestHospitalWorld {};

TEST_F(LargestHospital, AWalkReachesTheFarCornerOfAWingPastTheFirstHospitalsWalls) {
    open(20, true, true);
    WalkGrid grid;
    grid.build(engine.scene);
    const SceneView view = see(engine);
    ASSERT_TRUE(view.playerFound);
    for (const Vec3 far : {Vec3{26.5f, 0, -8.5f}, Vec3{26.5f, 0, 4.5f}, Vec3{-9.0f, 0, 14.5f}}) {
        const std::vector<Vec3> walk = grid.path(view.player, far);
        ASSERT_FALSE(walk.empty()) << "no walk to (" << far.x << ", " << far.z << ")";
        EXPECT_FLOAT_EQ(walk.back().x, far.x);
        EXPECT_FLOAT_EQ(walk.back().z, far.z);
    }
}

// Its gates are no pads the bots were told of by name: they come in price order, before the
// upgrade steps for the bot that buys in a fixed order; skill waits until nothing else is left.
TEST_F(LargestHospital, ItsGatesAreBoughtInTurnAndSkillOnceNothingElseIsLeft) {
    struct Case {
        int beds;
        bool wings, steps;
        const char* cheapest;
        const char* next;
    };
    const Case cases[] = {
        {6, false, false, "Gate_Ward", "Gate_Ward"},
        {6, false, true, "Gate_Ward", "Gate_Ward"},
        {20, true, true, "BTN_Skill", "BTN_Skill"},
        {20, true, false, "BTN_Speed", "BTN_Speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.beds << " beds, wings " << c.wings << ", steps " << c.steps);
        LargestHospitalWorld world;
        world.open(c.beds, c.wings, c.steps);
        const SceneView view = see(world.engine);
        EXPECT_EQ(cheapestPurchase(world.engine, view, {}).name, c.cheapest);
        EXPECT_EQ(nextPurchase(world.engine, view, {}).name, c.next);
        EXPECT_NE(cheapestPurchase(world.engine, view, {c.cheapest}).name, c.cheapest) << "skipped, it is passed over";
    }
}

}  // namespace
}  // namespace wr::app::bot
