// Every level the game ships holds what the game needs to play it: a broken hospital fails here,
// not in a player's hands. Each file in content/levels is loaded, started and played a little by
// both bots; what the code looks up by path, every pad's number, kind and price, and where each
// pad and zone stands are checked against the level itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/autoplay.h"
#include "app/bot/pace.h"
#include "app/game_session.h"
#include "app/game_types.h"
#include "game/core/Manager_Game.h"
#include "game/core/Upgrade_Trigger_Check.h"
#include "game/core/purchase_catalogue.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/presentation/Misc_Affordable.h"
#include "game/presentation/Misc_NextGoal.h"
#include "platform/engine/engine.h"
#include "platform/level/level.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/scene_navigation.h"
#include "platform/physics/collider.h"
#include "support/run_game.h"

namespace wr {
namespace {

std::vector<std::string> levelFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WR_SOURCE_DIR) + "/content/levels"))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string levelPath(const std::string& file) { return std::string(WR_SOURCE_DIR) + "/content/levels/" + file; }

// What a first run writes, the tutorial counted as done: a hospital reached by moving on starts so.
constexpr const char* kPastTheTutorial = R"({"format": 1, "int": {"FirstTime_Default_Value_SET": 100,
    "UPGRADE_Default_Value_SET_NEW_1": 100, "S_M_V_DEFAULT_ValueSET": 100, "GAME_INFO_TUTORIAL": 4,
    "PLAYER_Hand_ITEM_LIMIT": 4, "PLAYER_Hand_ITEM_LIMIT_SLOT": 0, "PLAYER_MOVE_SPEED_SLOT": 0,
    "PLAYER_BUFFER_SPEED_SLOT": 0, "PLAYER_SKILL_SLOT": 0, "PATIENT_TYPE_EMERGENCY": 1, "PATIENT_TYPE_VIP": 1,
    "TOTAL_GAME_MONEY": 50}, "float": {"PLAYER_MOVE_SPEED": 7.0, "PLAYER_MOVE_SPEED_MIN": 7.0,
    "PLAYER_MOVE_SPEED_MAX": 9.0, "PLAYER_BUFFER_SPEED": 1.5, "PLAYER_BUFFER_SPEED_MIN": 1.5,
    "PLAYER_BUFFER_SPEED_MAX": 0.7, "PLAYER_SKILL": 40.0, "PLAYER_SKILL_MIN": 40.0, "PLAYER_SKILL_MAX": 100.0,
    "Sound_Volume": 1.0, "Music_Volume": 1.0, "VIBRATION": 1.0}})";

struct LevelFile : ::testing::TestWithParam<std::string> {
    SceneNavigation nav;
    Engine engine;
    ComponentRegistry registry;
    Level level{registry, engine.ui};

    void SetUp() override {
        app::registerAllTypes(registry, engine.ui);
        engine.navigation = &nav;
        std::string error;
        // A reference to an object or template the file lacks is a load error naming it.
        ASSERT_TRUE(level.load(levelPath(GetParam()), engine.scene, &error)) << error;
        level.start(engine.scene);
        ASSERT_TRUE(nav.rebuild(engine));
        engine.frame(1.0 / 60.0);
    }

    template <class F>
    void forEachPad(F&& f) {
        engine.scene.forEachObject([&](GameObject& o) {
            auto* pad = o.getComponent<game::Manager_Hotspot>();
            if (pad && pad->currentHotspotType == game::EHotspotType::UPGRADE) f(o, *pad);
        });
    }
};

// The bots, the next goal and the purchase rows find these by name, not through the level's references.
TEST_P(LevelFile, HoldsEveryObjectTheCodeLooksUpByName) {
    std::vector<std::string> paths = {"Canvas/BTN_Remove_ITEM", "Canvas/Upgrade_Dialog", "Canvas/HireMe_Dialog",
                                      "Canvas/BUY_WAX_Dialog", "Canvas/BUY_Shampoo_Dialog",
                                      "Canvas/Settings/Settings_Panel", "Hospital/CashDesk/Cashier_Zone"};
    for (const game::Purchasable& row : game::Catalogue()) {
        for (const char* zone : row.zones)
            if (zone) paths.emplace_back(zone);
        if (row.dialog) paths.emplace_back(row.dialog);
        if (row.button) paths.push_back(std::string(row.button) + "/TXT_Price");  // the bots read the price there
    }
    for (const std::string& path : paths) EXPECT_NE(engine.scene.find(path), nullptr) << path;

    const auto* goal = engine.scene.findComponent<game::Misc_NextGoal>();
    ASSERT_NE(goal, nullptr);
    EXPECT_NE(goal->pointer.get(), nullptr) << "the next goal has no arrow";
    for (const ObjectRef* ref : {&goal->desk, &goal->upgradeZone, &goal->cashierZone, &goal->helperZone, &goal->waxZone})
        EXPECT_NE(ref->get(), nullptr) << "the next goal lacks one of its places";
}

// A pad's number names its stored purchase; a pad whose kind stores nothing could never count as bought.
TEST_P(LevelFile, PadsAreNumberedApartStoreTheirPurchaseAndShowIt) {
    std::set<std::pair<int, int>> seen;
    forEachPad([&](GameObject& o, game::Manager_Hotspot& pad) {
        SCOPED_TRACE(o.path());
        EXPECT_TRUE(seen.insert({static_cast<int>(pad.upgradeType), pad.CURENT_ID}).second) << "repeats number " << pad.CURENT_ID;
        const game::Purchasable& row = game::PadRow(pad.upgradeType);
        EXPECT_EQ(row.padType, pad.upgradeType) << "no purchase row sells this kind of pad";
        EXPECT_NE(row.storeKey, nullptr) << "a pad that stores nothing";
        const auto* look = o.getComponent<game::Misc_Affordable>();
        EXPECT_TRUE(look && look->hotspot.get() == &pad) << "shows no affordability";
        EXPECT_NE(engine.scene.find(o.path() + "/Sells"), nullptr) << "does not say what it sells";
        if (pad.upgradeType == game::EUpgradeType::AREA) {
            EXPECT_NE(pad.ManagerPlanes.get(), nullptr) << "opens no area";
        }
    });
    EXPECT_GE(seen.size(), 10u);
}

TEST_P(LevelFile, EveryPriceIsPositive) {
    forEachPad([&](GameObject& o, game::Manager_Hotspot& pad) { EXPECT_GT(pad.hotspotPrice, 0) << o.path(); });
    const auto* game = engine.scene.findComponent<game::Manager_Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_GT(game->Upgrade_price, 0);
    for (const game::Purchasable& row : game::Catalogue())
        EXPECT_GT(game::PriceOf(row, game, 1), 0) << (row.botName ? row.botName : row.label);
    const nlohmann::json file = test::readJson(levelPath(GetParam()));
    const nlohmann::json& pile = file["templates"]["Money"]["components"]["Misc_Money"]["CurrencyValue"];
    ASSERT_TRUE(pile.is_number()) << "the money pile has no value";
    EXPECT_GT(pile.get<double>(), 0.0);
}

// Pads, zones and beds a player cannot stand beside are offers nobody can take.
TEST_P(LevelFile, PadsZonesAndBedsStandOnTheLevelsFloors) {
    std::vector<nav::NavBox> floors;
    engine.scene.forEachObject([&](GameObject& o) {
        if (const auto* floor = o.getComponent<NavFloor>()) floors.push_back(floor->worldBox());
    });
    ASSERT_FALSE(floors.empty());
    const auto onFloor = [&](Vec3 p) {
        return std::any_of(floors.begin(), floors.end(), [&](const nav::NavBox& b) {
            return std::fabs(p.x - b.center.x) <= b.halfExtents.x && std::fabs(p.z - b.center.z) <= b.halfExtents.z;
        });
    };
    int checked = 0;
    engine.scene.forEachObject([&](GameObject& o) {
        const bool pad = o.getComponent<game::Manager_Hotspot>() != nullptr;
        const bool zone = o.getComponent<game::Upgrade_Trigger_Check>() != nullptr;
        const bool bed = o.parent() && o.parent()->name() == "Beds";
        if (!pad && !zone && !bed) return;
        Vec3 at = o.position();
        if (const auto* trigger = o.getComponent<Collider>(); trigger && trigger->isTrigger) at = o.transformPoint(trigger->center);
        EXPECT_TRUE(onFloor(at)) << o.path() << " at (" << at.x << ", " << at.z << ") stands on no floor";
        ++checked;
    });
    EXPECT_GT(checked, 10);
}

// Started and played as a new hospital starts, by both bots, with money to buy: no component says
// a reference is missing and neither bot finds a place it cannot walk to.
TEST_P(LevelFile, BothBotsPlayItWithoutAnErrorLine) {
    for (const bool human : {false, true}) {
        SCOPED_TRACE(human ? "human-paced bot" : "default bot");
        app::GameSession session;
        app::Options options;
        options.level = levelPath(GetParam());
        options.dataDir = test::freshDir("level_files_" + std::to_string(human));
        options.headless = true;
        std::string store = kPastTheTutorial;
        store.replace(store.find("\"TOTAL_GAME_MONEY\": 50"), 22, "\"TOTAL_GAME_MONEY\": 6000");
        test::writeText(options.dataDir + "/prefs.json", store);
        std::string error;
        ASSERT_TRUE(session.open(options, &error)) << error;
        session.start();
        app::bot::Autoplay bot;
        bot.printLines = false;
        if (human) bot.setPace(app::bot::Pace::Human());
        for (int frame = 0; frame < 40 * 60; ++frame) {
            bot.apply(session);
            session.frame(1.0 / 60.0);
        }
        bot.finish(session);
        int bought = 0;
        for (const std::string& line : session.engine.log.lines()) {
            EXPECT_EQ(line.find(" is not set"), std::string::npos) << line;
            EXPECT_EQ(line.find("autoplay: no way to"), std::string::npos) << line;
            EXPECT_EQ(line.find("autoplay: could not reach"), std::string::npos) << line;
            EXPECT_EQ(line.find("autoplay: stood still too long"), std::string::npos) << line;
            if (line.rfind("autoplay: bought ", 0) == 0) ++bought;
        }
        EXPECT_GE(bought, 3) << "the bot bought too little in 40 s with money for it";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelFile, ::testing::ValuesIn(levelFiles()), [](const auto& info) {
    std::string name = info.param.substr(0, info.param.size() - 5);
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

// The later hospitals are written by scripts/levels/make_levels.py: an edit made to the output
// alone would be lost at the next generation.
TEST(LevelFiles, TheGeneratedHospitalsAreWhatTheirScriptWrites) {
    const test::RunResult r = test::runProgram("/usr/bin/env", {"python3", std::string(WR_SOURCE_DIR) + "/scripts/levels/make_levels.py", "--check"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
}  // namespace wr
