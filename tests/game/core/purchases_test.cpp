/*
 * Presses the purchase buttons of a small level and checks what each purchase leaves in the
 * preferences, the labels, the shown objects and the log. Shop stores the starting money first,
 * then loads the level and runs a frame, so the game begins from the stored values. The tests go
 * through the click path by object name, then compare the live Currency with the saved amount.
 * Each case builds its own Shop, so no purchase carries over into the next. The load error is
 * checked before any press, because the helpers use what a lookup returns without testing it.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/core/Manager_Game.h"
#include "game/core/core_types.h"
#include "support/test_world.h"

namespace wr::game {
namespace {

// The purchase dialogs with their buttons bound by name, as a level binds them.
const char* const kLevel = R"({
  "layers": ["Default", "Player", "Customer", "Hotspot", "HospitalBed", "Money", "AI_Helper"],
  "objects": [
    { "name": "GM", "components": {
        "Manager_Game": {
          "Upgrade_Dialog": "UI/Upgrade", "HireMe_Dialog": "UI/HireMe", "Not_Enough_Dialog": "UI/NotEnough",
          "BUY_WAX_Dialog": "UI/Wax",
          "BTN_UPGRADE": "UI/Upgrade/Stack", "BTN_P_Speed_UPGRADE": "UI/Upgrade/Speed",
          "BTN_P_Buffer_UPGRADE": "UI/Upgrade/Buffer", "BTN_P_Skill_Upgrade": "UI/Upgrade/Skill",
          "UPG_NXT_Inc_TXT": "UI/Upgrade/Stack/Next", "Current_UPG_TXT": "UI/Upgrade/Stack/Now",
          "P_SPEED_UPG_NXT_Inc_TXT": "UI/Upgrade/Speed/Next", "P_SPEED_Current_UPG_TXT": "UI/Upgrade/Speed/Now",
          "P_Buffer_UPG_NXT_Inc_TXT": "UI/Upgrade/Buffer/Next", "P_Buffer_Current_UPG_TXT": "UI/Upgrade/Buffer/Now",
          "P_Skill_UPG_NXT_Inc_TXT": "UI/Upgrade/Skill/Next", "P_Skill_Current_UPG_TXT": "UI/Upgrade/Skill/Now",
          "cashier_Char_Obj": "Cashier", "Hireme_Trigger_Obj": "HireMeZone",
          "Lock_Wax_Obj": "WaxLock", "Unlock_Wax_Trigger_Obj": "WaxOpen",
          "Helper_AI_Obj": "Helper", "Helper_Buy_BTN": "UI/HireMe/Helper", "Helper_Tick_Obj": "UI/HireMe/Helper/Tick" },
        "Manager_UI": { "TextCurrency": "UI/Money" } } },
    { "name": "Cashier", "active": false }, { "name": "HireMeZone" },
    { "name": "WaxLock" }, { "name": "WaxOpen", "active": false }, { "name": "Helper", "active": false },
    { "name": "UI", "children": [
      { "name": "Money", "components": { "Label": {} } },
      { "name": "Advert", "components": { "Button": { "onClick": "Manager_Game.BT_Show_Interstitial_AD" } } },
      { "name": "NotEnough", "active": false },
      { "name": "Upgrade", "children": [
        { "name": "Stack", "components": { "Button": { "onClick": "Manager_Game.BT_PLAYER_STACK_UPGRADE" } }, "children": [
          { "name": "Next", "components": { "Label": {} } }, { "name": "Now", "components": { "Label": {} } } ] },
        { "name": "Speed", "components": { "Button": { "onClick": "Manager_Game.BT_PLAYER_MOVE_SPEED_UPGRADE" } }, "children": [
          { "name": "Next", "components": { "Label": {} } }, { "name": "Now", "components": { "Label": {} } } ] },
        { "name": "Buffer", "components": { "Button": { "onClick": "Manager_Game.BT_PLAYER_ITEM_BUFFER_SPEED_UPGRADE" } }, "children": [
          { "name": "Next", "components": { "Label": {} } }, { "name": "Now", "components": { "Label": {} } } ] },
        { "name": "Skill", "components": { "Button": { "onClick": "Manager_Game.BT_PLAYER_Skill_UPGRADE" } }, "children": [
          { "name": "Next", "components": { "Label": {} } }, { "name": "Now", "components": { "Label": {} } } ] } ] },
      { "name": "HireMe", "children": [
        { "name": "Cashier", "components": { "Button": { "onClick": "Manager_Game.BT_Hire_CASHIER_BUY" } } },
        { "name": "Helper", "components": { "Button": { "onClick": "Manager_Game.BT_Hire_Helper_BUY" } },
          "children": [ { "name": "Tick", "active": false } ] } ] },
      { "name": "Wax", "children": [
        { "name": "Buy", "components": { "Button": { "onClick": "Manager_Game.BT_WAX_Treatment_BUY" } } } ] } ] }
  ] })";

/// The dialogs loaded and started with `money`, and the tutorial finished unless `tutorial`.
struct Shop {
    // Declared before prefs, which refers into it: members are initialised in declaration order.
    test::TestWorld world;
    PrefsStore& prefs = world.engine.prefs;
    // Result of the load, empty on success. The constructor cannot stop a test itself, so each
    // test asserts on this first.
    std::string loadError;

    // The order matters: the types are registered before the level names them, and the preferences
    // are stored before the load so that the first frame already works with them. Speed, buffer
    // and skill are not stored here; the upgrade test expects the game's own starting values of 7,
    // 1.5 and 40 for them.
    explicit Shop(int money, bool tutorial = false) {
        registerCoreTypes(world.registry, world.engine.ui);
        prefs.setInt("FirstTime_Default_Value_SET", 100);
        prefs.setInt("TOTAL_GAME_MONEY", money);
        prefs.setInt("PLAYER_Hand_ITEM_LIMIT", 4);
        // 4 is the finished tutorial and 2 is a stage inside it, where the player may carry one
        // item only.
        prefs.setInt("GAME_INFO_TUTORIAL", tutorial ? 2 : 4);
        loadError = world.load(kLevel);
        // Lets the loaded components start, so Currency and the labels are filled in before the
        // first check.
        world.frames(1);
    }
    // Reads the static pointer on each call, so a Shop built in a loop reaches the manager of its
    // own level.
    Manager_Game& gm() { return *Manager_Game::Instance; }
    // The path must name an object of kLevel that has a Button; neither lookup is tested before
    // use.
    Button& button(const std::string& path) { return *world.find(path)->getComponent<Button>(); }
    /// A tap as the player makes it: refused when the button is hidden or not interactable.
    bool press(const std::string& path) { return world.engine.ui.click(world.engine.scene, button(path)); }
    std::string text(const std::string& path) { return world.find(path)->getComponent<Label>()->text; }
    // Looks at the object's own flag only, so a parent's state has to be asked for by the parent's
    // path.
    bool shown(const std::string& path) { return world.find(path)->activeSelf(); }
    // Refers to the live log, which grows with later presses; take the size beforehand to tell new
    // lines from old.
    const std::deque<std::string>& log() { return world.engine.log.lines(); }
};

// One upgrade as a table row. Index n of values and valueLabels is the state after n bought steps,
// so four states go with three purchases, while logLines[n] belongs to the purchase that leads
// from state n to n + 1.
struct UpgradeCase {
    const char* button;
    const char* valueKey;  // stored as an int for the stack, as a float for the others
    // Int key counting the bought steps from 0 to 3, for the stack as well as for the float
    // upgrades.
    const char* slotKey;
    float values[4];
    const char* valueLabels[4];
    // Shown while a step is still for sale; after the third purchase the label reads MAX instead.
    const char* nextLabel;
    const char* logLines[3];  // after each bought step; empty: no line
};

// Speed goes from 7 to 9 in three steps of 2/3, which the labels round to one decimal: "+0.7",
// then 7.7 for 7.6666665. Buffer is a time and goes down, from 1.5 to 0.7 by about 0.267 a step.
// The log prints the float in full, so the last buffer line shows the accumulated rounding as
// 0.70000005 where the label says 0.7.
const UpgradeCase kUpgrades[] = {
    {"Stack", "PLAYER_Hand_ITEM_LIMIT", "PLAYER_Hand_ITEM_LIMIT_SLOT", {4, 6, 8, 10},
     {"STACK : 4", "STACK : 6", "STACK : 8", "STACK : 10"}, "+2", {"", "", ""}},
    {"Speed", "PLAYER_MOVE_SPEED", "PLAYER_MOVE_SPEED_SLOT", {7, 7.6666665f, 8.333333f, 9},
     {"SPEED : 7.0", "SPEED : 7.7", "SPEED : 8.3", "SPEED : 9.0"}, "+0.7",
     {"Player Speed : 7.6666665", "Player Speed : 8.333333", "Player Speed : 9"}},
    {"Buffer", "PLAYER_BUFFER_SPEED", "PLAYER_BUFFER_SPEED_SLOT", {1.5f, 1.2333333f, 0.9666667f, 0.7f},
     {"TIME : 1.5", "TIME : 1.2", "TIME : 1.0", "TIME : 0.7"}, "-0.3",
     {"Player BUFFER : 1.2333333", "Player BUFFER : 0.9666667", "Player BUFFER : 0.70000005"}},
    {"Skill", "PLAYER_SKILL", "PLAYER_SKILL_SLOT", {40, 60, 80, 100},
     {"SKILL : 40", "SKILL : 60", "SKILL : 80", "SKILL : 100"}, "+20",
     {"PLAYER_SKILL : 60", "PLAYER_SKILL : 80", "PLAYER_SKILL : 100"}},
};

TEST(Purchases, EachUpgradeGoesThroughItsFourStatesAndThenCostsNothing) {
    for (const UpgradeCase& u : kUpgrades) {
        SCOPED_TRACE(u.button);
        // Pays for three steps at 1000 and leaves 500, less than a fourth step would cost.
        Shop shop(3500);
        ASSERT_EQ(shop.loadError, "");
        auto& prefs = shop.prefs;
        const std::string b = std::string("UI/Upgrade/") + u.button;
        const bool isStack = std::string(u.button) == "Stack";
        // The stack is read with getInt and the rest with getFloat; widening to float lets one
        // comparison serve both, and whole numbers up to 10 convert exactly.
        auto stored = [&] {
            return isStack ? static_cast<float>(prefs.getInt(u.valueKey)) : prefs.getFloat(u.valueKey);
        };
        // Each round checks the state and then buys the next step. Step 0 therefore covers the
        // untouched start, and step 3 checks the result of the last purchase before the break.
        for (int step = 0; step <= 3; ++step) {
            SCOPED_TRACE(step);
            EXPECT_FLOAT_EQ(stored(), u.values[step]);
            EXPECT_EQ(prefs.getInt(u.slotKey), step);
            EXPECT_EQ(shop.gm().Currency, 3500 - 1000 * step);
            // The saved money must follow the live amount after every purchase, not only at the
            // end.
            EXPECT_EQ(prefs.getInt("TOTAL_GAME_MONEY"), shop.gm().Currency);
            EXPECT_EQ(shop.text(b + "/Now"), u.valueLabels[step]);
            EXPECT_EQ(shop.text(b + "/Next"), step < 3 ? u.nextLabel : "MAX");
            EXPECT_EQ(shop.button(b).interactable, step < 3);
            // For the stack, the manager's live limit has to change along with the stored one.
            if (isStack) {
                EXPECT_EQ(shop.gm().P_Hand_ITEM_LIMIT, u.values[step]);
            }
            if (step == 3) break;
            // Lines from here on belong to this purchase alone. Comparing them as a whole list
            // catches an extra line as well as a missing one.
            const std::size_t linesBefore = shop.log().size();
            ASSERT_TRUE(shop.press(b));
            const std::vector<std::string> written(shop.log().begin() + static_cast<long>(linesBefore), shop.log().end());
            EXPECT_EQ(written, *u.logLines[step] ? std::vector<std::string>{u.logLines[step]} : std::vector<std::string>{});
        }
        // A button left interactable by the scene still buys nothing past the last step.
        shop.button(b).interactable = true;
        // The press reaches the handler, and the 500 left is below the price, yet the refusal
        // dialog must stay hidden: being at the last step has to win over being short of money.
        // The same press also disables the button again.
        ASSERT_TRUE(shop.press(b));
        EXPECT_FLOAT_EQ(stored(), u.values[3]);
        EXPECT_EQ(prefs.getInt(u.slotKey), 3);
        EXPECT_EQ(shop.gm().Currency, 500);
        EXPECT_EQ(shop.text(b + "/Next"), "MAX");
        EXPECT_FALSE(shop.button(b).interactable);
        EXPECT_FALSE(shop.shown("UI/NotEnough"));
    }
}

// Every purchase is tried with one unit less than its price, 999 or 2499, so this is the refusing
// side of the boundary that the next test checks from the other side.
TEST(Purchases, ShortOfThePriceShowsTheNotEnoughDialogAndChangesNothing) {
    struct Case {
        const char* button;
        int price;
    };
    const Case cases[] = {
        {"Upgrade/Stack", 1000},  {"Upgrade/Speed", 1000}, {"Upgrade/Buffer", 1000}, {"Upgrade/Skill", 1000},
        {"HireMe/Cashier", 1000}, {"Wax/Buy", 1000},       {"HireMe/Helper", 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Shop shop(c.price - 1);
        ASSERT_EQ(shop.loadError, "");
        auto& prefs = shop.prefs;
        // Plain auto takes copies, so these stay as they were before the press, and the later
        // comparison covers every stored key rather than just those of the purchase.
        const auto intsBefore = prefs.ints();
        const auto floatsBefore = prefs.floats();
        // The press itself succeeds: a purchase that is too dear leaves the button usable and is
        // refused by the handler.
        ASSERT_TRUE(shop.press(std::string("UI/") + c.button));
        EXPECT_TRUE(shop.shown("UI/NotEnough"));
        EXPECT_EQ(shop.gm().Currency, c.price - 1);
        EXPECT_EQ(prefs.ints(), intsBefore);
        EXPECT_EQ(prefs.floats(), floatsBefore);
        EXPECT_FALSE(shop.gm().IS_Cashier);
        EXPECT_FALSE(shop.shown("Helper"));
        EXPECT_FALSE(shop.shown("WaxOpen"));
        EXPECT_TRUE(shop.log().empty());
    }
}

// 999 is refused above and 1000 is accepted here, leaving 0, so the price check must let equality
// through.
TEST(Purchases, ExactlyThePriceIsEnough) {
    Shop shop(1000);
    ASSERT_EQ(shop.loadError, "");
    ASSERT_TRUE(shop.press("UI/Upgrade/Speed"));
    EXPECT_EQ(shop.gm().Currency, 0);
    EXPECT_EQ(shop.prefs.getInt("PLAYER_MOVE_SPEED_SLOT"), 1);
    EXPECT_FALSE(shop.shown("UI/NotEnough"));
}

// The stored limit is 4 while the live one is held at 1. The step builds on the stored value,
// giving 4 + 2 = 6 and not 1 + 2 = 3, and the live limit then takes the result.
TEST(Purchases, AStackStepDuringTheTutorialLiftsItsOneItemLimit) {
    Shop shop(1000, /*tutorial=*/true);
    ASSERT_EQ(shop.loadError, "");
    ASSERT_EQ(shop.gm().P_Hand_ITEM_LIMIT, 1);
    ASSERT_TRUE(shop.press("UI/Upgrade/Stack"));
    EXPECT_EQ(shop.prefs.getInt("PLAYER_Hand_ITEM_LIMIT"), 6);
    EXPECT_EQ(shop.gm().P_Hand_ITEM_LIMIT, 6);
    EXPECT_EQ(shop.text("UI/Upgrade/Stack/Now"), "STACK : 6");
}

TEST(Purchases, OneTimePurchasesTakeEffectOnceAndNeverChargeTwice) {
    struct Case {
        const char* button;
        const char* flag;
        int price;
        // Objects by path whose own active flag must be on, or off, after the purchase. The
        // helper's lists nothing hidden.
        std::vector<const char*> shownAfter, hiddenAfter;
    };
    const Case cases[] = {
        {"HireMe/Cashier", "BUY_CASHIER_HELP", 1000, {"Cashier"}, {"UI/HireMe", "HireMeZone"}},
        {"Wax/Buy", "BUY_WAX_TREATMENT", 1000, {"WaxOpen"}, {"UI/Wax", "WaxLock"}},
        {"HireMe/Helper", "BUY_HELPER_ASSI", 2500, {"Helper", "UI/HireMe/Helper/Tick"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Enough for one purchase with 500 left over, whichever price the case has.
        Shop shop(c.price + 500);
        ASSERT_EQ(shop.loadError, "");
        auto& prefs = shop.prefs;
        ASSERT_TRUE(shop.press(std::string("UI/") + c.button));
        EXPECT_EQ(prefs.getInt(c.flag), 1);
        EXPECT_EQ(shop.gm().Currency, 500);
        EXPECT_EQ(prefs.getInt("TOTAL_GAME_MONEY"), 500);
        for (const char* o : c.shownAfter) EXPECT_TRUE(shop.shown(o)) << o;
        for (const char* o : c.hiddenAfter) EXPECT_FALSE(shop.shown(o)) << o;
        // Each purchase must keep to its own effect: only the cashier case sets IS_Cashier, and
        // only the helper case disables the helper's button.
        EXPECT_EQ(shop.gm().IS_Cashier, std::string(c.flag) == "BUY_CASHIER_HELP");
        EXPECT_EQ(shop.button("UI/HireMe/Helper").interactable, std::string(c.flag) != "BUY_HELPER_ASSI");

        // Bought already: even a poor player sees no refusal, and nothing is charged.
        shop.world.find(std::string("UI/") + c.button)->parent()->setActive(true);
        // A purchase may have hidden the dialog or disabled the button, and press refuses in both
        // situations. Both are restored by hand so that the second press gets as far as the
        // handler.
        shop.button(std::string("UI/") + c.button).interactable = true;
        // With no money at all, a second charge would show as a changed amount and a price check
        // made too early as the refusal dialog.
        shop.gm().Currency = 0;
        ASSERT_TRUE(shop.press(std::string("UI/") + c.button));
        EXPECT_EQ(shop.gm().Currency, 0);
        EXPECT_EQ(prefs.getInt(c.flag), 1);
        EXPECT_FALSE(shop.shown("UI/NotEnough"));
    }
}

// One press counts one advert, and the money stays as it was.
TEST(Purchases, TheAdvertButtonAsksForOneInterstitial) {
    Shop shop(50);
    ASSERT_EQ(shop.loadError, "");
    ASSERT_TRUE(shop.press("UI/Advert"));
    EXPECT_EQ(shop.world.engine.services.adverts.shownCount, 1);
    EXPECT_EQ(shop.gm().Currency, 50);
}

}  // namespace
}  // namespace wr::game
