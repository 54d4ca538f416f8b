/*
 * Starts the game manager and its UI on a small level and a chosen preference store, then checks
 * what the start makes of that store: defaults, tutorial reset, upgrades and hires. Later tests
 * change the currency and expect the label, the store and the run's totals to agree, also at the
 * upper limit. The preferences have to be written before start(), because the manager reads them
 * while starting; changes made through the manager come after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/Manager_Game.h"
#include "game/core/Manager_UI.h"
#include "game/core/core_types.h"
#include "game/core/prefs_keys.h"
#include "support/test_world.h"

namespace wr::game {
namespace {

// A small hospital office: the managers, the panel's labels and buttons, the hire figures.
const char* const kLevel = R"({
  "layers": ["Default", "Player", "Customer", "Hotspot", "HospitalBed", "Money", "AI_Helper"],
  "objects": [
    { "name": "GM", "components": {
        "Manager_Game": {
          "BTN_UPGRADE": "UI/Stack", "BTN_P_Speed_UPGRADE": "UI/Speed",
          "BTN_P_Buffer_UPGRADE": "UI/Buffer", "BTN_P_Skill_Upgrade": "UI/Skill",
          "UPG_NXT_Inc_TXT": "UI/Stack/Next", "Current_UPG_TXT": "UI/Stack/Now",
          "P_SPEED_UPG_NXT_Inc_TXT": "UI/Speed/Next", "P_SPEED_Current_UPG_TXT": "UI/Speed/Now",
          "P_Buffer_UPG_NXT_Inc_TXT": "UI/Buffer/Next", "P_Buffer_Current_UPG_TXT": "UI/Buffer/Now",
          "P_Skill_UPG_NXT_Inc_TXT": "UI/Skill/Next", "P_Skill_Current_UPG_TXT": "UI/Skill/Now",
          "BTN_Remove_ITEM": "UI/Remove", "PlayerInfo_ArrowDir_Obj": "Arrow",
          "cashier_Char_Obj": "Cashier", "Hireme_Trigger_Obj": "HireMe",
          "Lock_Wax_Obj": "WaxLock", "Unlock_Wax_Trigger_Obj": "WaxOpen",
          "Helper_AI_Obj": "Helper", "Helper_Buy_BTN": "UI/HireHelper", "Helper_Tick_Obj": "UI/HireHelper/Tick" },
        "Manager_UI": { "TextCurrency": "UI/Money", "TextCurrency_2": "UI/Money2" } } },
    { "name": "Arrow" }, { "name": "Cashier", "active": false }, { "name": "HireMe" },
    { "name": "WaxLock" }, { "name": "WaxOpen", "active": false }, { "name": "Helper" },
    { "name": "UI", "children": [
      { "name": "Money", "components": { "Label": {} } }, { "name": "Money2", "components": { "Label": {} } },
      { "name": "Remove", "components": { "Button": {} } },
      { "name": "More", "components": { "Button": { "onClick": "Manager_UI.BT_Increase_MONEY_TEST" } } },
      { "name": "HireHelper", "components": { "Button": {} }, "children": [ { "name": "Tick" } ] },
      { "name": "Stack", "components": { "Button": {} }, "children": [
        { "name": "Next", "components": { "Label": {} } }, { "name": "Now", "components": { "Label": {} } } ] },
      { "name": "Speed", "components": { "Button": {} }, "children": [
        { "name": "Next", "components": { "Label": {} } }, { "name": "Now", "components": { "Label": {} } } ] },
      { "name": "Buffer", "components": { "Button": {} }, "children": [
        { "name": "Next", "components": { "Label": {} } }, { "name": "Now", "components": { "Label": {} } } ] },
      { "name": "Skill", "components": { "Button": {} }, "children": [
        { "name": "Next", "components": { "Label": {} } }, { "name": "Now", "components": { "Label": {} } } ] } ] }
  ] })";

// Types are registered in SetUp, ahead of any load. A test then fills prefs, calls start(), and
// only after that uses the lookups below, which dereference what they find without a check.
struct GameFixture : ::testing::Test {
    test::TestWorld world;
    // Refers into world, so it has to stay declared after it: members are initialised in order of
    // declaration.
    PrefsStore& prefs = world.engine.prefs;

    void SetUp() override { registerCoreTypes(world.registry, world.engine.ui); }
    void start() {
        // load() returns the error text, empty on success. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(world.load(kLevel), "");
        world.frames(1);
    }
    Manager_Game& gm() { return *world.find("GM")->getComponent<Manager_Game>(); }
    std::string text(const std::string& path) { return world.find(path)->getComponent<Label>()->text; }
    bool interactable(const std::string& path) { return world.find(path)->getComponent<Button>()->interactable; }
    // The object's own flag; a hidden parent does not change the answer.
    bool shown(const std::string& path) { return world.find(path)->activeSelf(); }
};

TEST_F(GameFixture, FirstStartOnAnEmptyStore) {
    start();
    ASSERT_EQ(Manager_Game::Instance, &gm());
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    const auto number = [](auto n) { return std::to_string(n); };
    struct Default {
        const char* what;
        std::string got;
        const char* want;
    };
    // Everything is compared as text so that one table can hold numbers, flags and labels. The
    // layer numbers are positions in the level's list counted from 0: Player is 1, AI_Helper is 6.
    // The level leaves the remove button, the helper and its tick active, so it is the manager
    // that hides them.
    const Default defaults[] = {
        {"currency", number(gm().Currency), "50"},
        {"hand limit", number(gm().P_Hand_ITEM_LIMIT), "1"},
        {"money label", text("UI/Money"), "50"},
        {"second money label", text("UI/Money2"), "50"},
        {"remove-item button shown", flag(shown("UI/Remove")), "false"},
        {"guide arrow shown", flag(shown("Arrow")), "true"},
        {"helper shown", flag(shown("Helper")), "false"},
        {"helper's tick shown", flag(shown("UI/HireHelper/Tick")), "false"},
        {"hire-helper button interactable", flag(interactable("UI/HireHelper")), "true"},
        {"cashier hired", flag(gm().IS_Cashier), "false"},
        {"patients wait", flag(gm().Customer_wait), "true"},
        {"player layer", number(gm().Layers.Player), "1"},
        {"helper layer", number(gm().Layers.AI_Helper), "6"},
        {"target frame rate", number(world.engine.time.targetFrameRate), "60"},
        {"stored tutorial step", number(prefs.getInt("GAME_INFO_TUTORIAL")), "0"},
    };
    for (const Default& d : defaults) EXPECT_EQ(d.got, d.want) << d.what;
}

// Step 2 is short of the final 4, so the start puts the step back to 0 and the stored hand limit
// of 8 down to 1. The label must show the limit after that reset.
TEST_F(GameFixture, AnUnfinishedTutorialStartsOverWithOneItemInHand) {
    prefs.setInt("GAME_INFO_TUTORIAL", 2);
    prefs.setInt("PLAYER_Hand_ITEM_LIMIT", 8);
    start();
    EXPECT_EQ(prefs.getInt("GAME_INFO_TUTORIAL"), 0);
    EXPECT_EQ(gm().P_Hand_ITEM_LIMIT, 1);
    EXPECT_EQ(text("UI/Stack/Now"), "STACK : 1");
}

TEST_F(GameFixture, EveryUpgradeBoughtShowsMaxAndTheFinalValues) {
    // Both guards at 100 keep the start from writing defaults over the values below, and step 4
    // keeps the tutorial reset from cutting the hand limit to 1.
    prefs.setInt("FirstTime_Default_Value_SET", 100);
    prefs.setInt("UPGRADE_Default_Value_SET_NEW_1", 100);
    prefs.setInt("GAME_INFO_TUTORIAL", 4);
    prefs.setInt("PLAYER_Hand_ITEM_LIMIT", 10);
    // The buffer time improves downwards, so its MIN of 1.5 is larger than its MAX of 0.7. Code
    // that assumes MIN < MAX would be wrong for it.
    const std::pair<const char*, float> floats[] = {
        {"PLAYER_MOVE_SPEED", 9}, {"PLAYER_MOVE_SPEED_MIN", 7}, {"PLAYER_MOVE_SPEED_MAX", 9},
        {"PLAYER_BUFFER_SPEED", 0.7f}, {"PLAYER_BUFFER_SPEED_MIN", 1.5f}, {"PLAYER_BUFFER_SPEED_MAX", 0.7f},
        {"PLAYER_SKILL", 100}, {"PLAYER_SKILL_MIN", 40}, {"PLAYER_SKILL_MAX", 100}};
    for (auto [k, v] : floats) prefs.setFloat(k, v);
    for (const char* slot : {"PLAYER_Hand_ITEM_LIMIT_SLOT", "PLAYER_MOVE_SPEED_SLOT", "PLAYER_BUFFER_SPEED_SLOT",
                             "PLAYER_SKILL_SLOT"})
        prefs.setInt(slot, 3);
    start();
    // Speed and time are shown with one decimal, stack and skill as whole numbers.
    const std::pair<const char*, const char*> values[] = {
        {"Stack", "STACK : 10"}, {"Speed", "SPEED : 9.0"}, {"Buffer", "TIME : 0.7"}, {"Skill", "SKILL : 100"}};
    for (auto [button, value] : values) {
        const std::string b = std::string("UI/") + button;
        EXPECT_EQ(text(b + "/Next"), "MAX") << button;
        EXPECT_FALSE(interactable(b)) << button;
        EXPECT_EQ(text(b + "/Now"), value);
    }
    EXPECT_TRUE(shown("UI/Remove"));
    EXPECT_FALSE(shown("Arrow"));
}

// The level itself has the cashier and the open wax trigger hidden, and the hire trigger and the
// wax lock shown. Each pair must therefore be swapped by the start, not merely left alone.
TEST_F(GameFixture, HiresBoughtEarlierAreRestored) {
    prefs.setInt("BUY_CASHIER_HELP", 1);
    prefs.setInt("BUY_WAX_TREATMENT", 1);
    prefs.setInt("BUY_HELPER_ASSI", 1);
    start();
    EXPECT_TRUE(gm().IS_Cashier);
    EXPECT_TRUE(shown("Cashier"));
    EXPECT_FALSE(shown("HireMe"));
    EXPECT_TRUE(shown("WaxOpen"));
    EXPECT_FALSE(shown("WaxLock"));
    EXPECT_TRUE(shown("Helper"));
    EXPECT_TRUE(shown("UI/HireHelper/Tick"));
    EXPECT_FALSE(interactable("UI/HireHelper"));
}

// The defaults come in two blocks, each with its own guard. The first guard is intact, so the
// money of 1234 stays; the second is 0, so its block is written again and the speed of 8.4 falls
// back to 7.0.
TEST_F(GameFixture, ALostGuardKeyRewritesOnlyItsBlock) {
    prefs.setInt("FirstTime_Default_Value_SET", 100);
    prefs.setInt("TOTAL_GAME_MONEY", 1234);
    prefs.setInt("UPGRADE_Default_Value_SET_NEW_1", 0);
    prefs.setFloat("PLAYER_MOVE_SPEED", 8.4f);
    start();
    EXPECT_EQ(gm().Currency, 1234);
    EXPECT_EQ(prefs.getFloat("PLAYER_MOVE_SPEED"), 7.0f);
    // The guard is set again with its block, so the next start will leave the values alone.
    EXPECT_EQ(prefs.getInt("UPGRADE_Default_Value_SET_NEW_1"), 100);
}

TEST_F(GameFixture, CurrencyChangesReachTheDisplayAndTheStoreTogether) {
    start();
    gm().IncreaseCurrency(25);
    EXPECT_EQ(text("UI/Money"), "75");
    EXPECT_EQ(prefs.getInt("TOTAL_GAME_MONEY"), 75);
    gm().DecreaseCurrency(100);  // callers check the balance; the manager does not
    EXPECT_EQ(text("UI/Money"), "-25");
    EXPECT_EQ(prefs.getInt("TOTAL_GAME_MONEY"), -25);
    // The level binds this button to its method by name, so the tap also tests that binding. From
    // -25 it adds 500, which gives 475.
    world.engine.ui.tap(*world.find("UI/More")->getComponent<Button>());
    world.frames(1);
    EXPECT_EQ(text("UI/Money2"), "475");
}

// Customer_wait is cleared by a payment and set again by a tick at fixed times, 1.2 s and 2.4 s. A
// payment does not shift those times: the one at 0.02 s waits about 1.18 s, the one at 1.3 s about
// 1.1 s.
TEST_F(GameFixture, TheCashierTickReArmsEveryTwelveTenthsWithoutRestarting) {
    start();  // the tick's count began at the creation step, time 0
    // Steps whole frames until the clock reaches t. The small tolerance keeps rounding in the
    // summed frame times from costing an extra frame.
    auto frameAt = [&](double t) {
        while (world.engine.time.frameTime + 1e-9 < t) world.frames(1);
    };
    gm().Customer_wait = false;  // a payment at about 0.02 s
    frameAt(1.18);
    EXPECT_FALSE(gm().Customer_wait);
    frameAt(1.2);
    EXPECT_TRUE(gm().Customer_wait);
    frameAt(1.3);
    gm().Customer_wait = false;  // a payment right after a tick waits for the next full tick
    frameAt(2.38);
    EXPECT_FALSE(gm().Customer_wait);
    frameAt(2.4);
    EXPECT_TRUE(gm().Customer_wait);
    // A single waiting routine shows that the tick goes on by itself and that neither payment
    // started another.
    EXPECT_EQ(world.engine.routines.waiting(), 1u);
}

// A manager with no fields set must load and run a frame, so its references to buttons, labels and
// objects are optional. A missing TextCurrency instead makes the load fail with an error that
// names the field.
TEST_F(GameFixture, OnlyTheCurrencyDisplayIsRequired) {
    EXPECT_EQ(world.load(R"({"objects": [
        { "name": "GM", "components": { "Manager_Game": {}, "Manager_UI": { "TextCurrency": "Money" } } },
        { "name": "Money", "components": { "Label": {} } } ]})"), "");
    world.frames(1);
    EXPECT_EQ(text("Money"), "50");
    // A separate world needs its own registration, since SetUp only serves the fixture's.
    test::TestWorld other;
    registerCoreTypes(other.registry, other.engine.ui);
    const std::string err = other.load(R"({"objects": [{ "name": "GM", "components": { "Manager_UI": {} } }]})");
    EXPECT_NE(err.find("field 'TextCurrency'"), std::string::npos) << err;
}

}  // namespace
}  // namespace wr::game

namespace wr::game {
namespace {

// The top is the stored range's: a pile worth 2147483647 (a level may say so) or a negative
// price never leaves a currency the next start would read back as another.
TEST_F(GameFixture, CurrencyStopsAtTheTopOfItsStoredRangeInsteadOfWrapping) {
    // Marks the defaults as already written; otherwise the start would put the currency back to 50
    // and the test would begin far from the limit.
    prefs.setInt(keys::FirstTimeDefaults, keys::kBlockDone);
    prefs.setInt(keys::TotalGameMoney, 1'000'000'000 - 100);
    start();
    gm().IncreaseCurrency(500);  // a pile collected at the top of the range
    EXPECT_EQ(gm().Currency, 1'000'000'000);
    EXPECT_EQ(prefs.getInt(keys::TotalGameMoney), 1'000'000'000);
    EXPECT_EQ(text("UI/Money"), "1000000000");
    // 1,000,000,000 + 2,147,483,647 does not fit a 32-bit int, so the limit must be applied
    // without letting the plain sum overflow.
    gm().IncreaseCurrency(2147483647);
    // The lowest int, written this way because 2147483648 is not an int literal. Its negation does
    // not fit an int either, so turning the subtraction into an addition needs the same care.
    gm().DecreaseCurrency(-2147483647 - 1);  // a negative price cannot raise it past either
    EXPECT_EQ(gm().Currency, 1'000'000'000);
    // Whatever went over the limit is dropped, not remembered: the next price comes straight off
    // 1,000,000,000.
    gm().DecreaseCurrency(100);
    EXPECT_EQ(prefs.getInt(keys::TotalGameMoney), 1'000'000'000 - 100);
}

}  // namespace
}  // namespace wr::game

namespace wr::game {
namespace {

// The totals follow the change that really took place, not the amount asked for, so loaded +
// collected - spent equals the currency even when the limit cuts a gain short.
TEST_F(GameFixture, TheRunsLedgerCountsWhatTheCurrencyReallyGainedAndLost) {
    prefs.setInt(keys::FirstTimeDefaults, keys::kBlockDone);
    prefs.setInt(keys::TotalGameMoney, 1'000'000'000 - 100);
    start();
    EXPECT_EQ(gm().MoneyCollected, 0);  // what was loaded is not this run's takings
    // Spending first makes room below the limit: 999,999,900 - 300 = 999,999,600, and the 25
    // brings it to 999,999,625, which leaves 375.
    gm().DecreaseCurrency(300);
    gm().IncreaseCurrency(25);
    gm().IncreaseCurrency(500);  // only 375 of it fits
    gm().DecreaseCurrency(-2147483647 - 1);  // changes nothing, so spends nothing
    // 25 + 375. The 125 that did not fit is not counted as collected.
    EXPECT_EQ(gm().MoneyCollected, 400);
    EXPECT_EQ(gm().MoneySpent, 300);
    EXPECT_EQ(gm().Currency, 1'000'000'000);  // loaded + 400 collected - 300 spent
    EXPECT_EQ(prefs.getInt(keys::TotalGameMoney), gm().Currency);
}

}  // namespace
}  // namespace wr::game
