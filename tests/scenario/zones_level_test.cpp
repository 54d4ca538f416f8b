// The real hospital's purchase zones, walked into and out of by scripted input: each opens its
// dialog, its buttons buy what they say, and what was bought is back at the next start.
#include <gtest/gtest.h>

#include <string>

#include "support/level_run.h"
#include "support/zone_dialogs.h"

namespace wr {
namespace {

using Json = nlohmann::json;
using test::shown;
using test::storedInt;

// Each zone gets a new folder and a new process, so the haptics count starts afresh and no dialog
// is left over from the zone before. With no money stored, the visit is about the dialog alone.
TEST(ZonesLevel, EachZoneOpensItsDialogWhileThePlayerStandsInIt) {
    for (const test::ZoneDialog& c : test::kZoneDialogs) {
        SCOPED_TRACE(c.zone);
        const test::LevelFolder f("zone");
        f.storeReturning(R"("TOTAL_GAME_MONEY": 0)");
        f.run(std::string("0.5 goto ") + c.zone + " 0.3\n" + "3.0 dump " + f.path("in.json") +
                  "\n3.1 goto Hospital/CustomerDropPosition 0.3\n6.0 dump " + f.path("out.json") + "\n",
              7);
        const Json in = f.dump("in.json");
        EXPECT_TRUE(shown(in, c.dialog));
        // The store written by storeReturning has vibration on. An exact count of 1 also catches a
        // pulse that repeats while the player stands in the zone.
        EXPECT_EQ(in.at("services").at("haptics").at("success"), 1) << "one pulse on entry";
        EXPECT_FALSE(shown(f.dump("out.json"), c.dialog)) << "closed on leaving";
    }
}

TEST(ZonesLevel, AnUpgradeButtonIsPressedOnlyWhileItsZoneShowsTheDialog) {
    const test::LevelFolder f("press");
    f.storeReturning(R"("TOTAL_GAME_MONEY": 4000)");
    // The same two buttons are pressed twice, first away from the zone and then in it. The early
    // presses must leave the slots and the money untouched; otherwise the later totals would count
    // them too.
    f.run("0.5 press Canvas/Upgrade_Dialog/BTN_Stack\n"
          "0.6 press Canvas/Upgrade_Dialog/BTN_Speed\n"
          "1.0 dump " + f.path("outside.json") + "\n"
          "1.1 goto Hospital/Zones/Upgrade_Zone 0.3\n"
          "5.0 press Canvas/Upgrade_Dialog/BTN_Stack\n"
          "5.1 press Canvas/Upgrade_Dialog/BTN_Speed\n"
          "5.5 dump " + f.path("inside.json") + "\n",
          6);
    const Json outside = f.dump("outside.json");
    EXPECT_EQ(storedInt(outside, "PLAYER_Hand_ITEM_LIMIT_SLOT"), 0);
    EXPECT_EQ(storedInt(outside, "PLAYER_MOVE_SPEED_SLOT"), 0);
    EXPECT_EQ(storedInt(outside, "TOTAL_GAME_MONEY"), 4000);
    const Json inside = f.dump("inside.json");
    EXPECT_EQ(storedInt(inside, "PLAYER_Hand_ITEM_LIMIT_SLOT"), 1);
    // One stack upgrade raises the stored limit from the 4 of storeReturning to 6.
    EXPECT_EQ(storedInt(inside, "PLAYER_Hand_ITEM_LIMIT"), 6);
    EXPECT_EQ(storedInt(inside, "PLAYER_MOVE_SPEED_SLOT"), 1);
    // Two purchases at 1600 each leave 800 of the 4000.
    EXPECT_EQ(storedInt(inside, "TOTAL_GAME_MONEY"), 4000 - 2 * 1600) << "the level's upgrade price";
}

TEST(ZonesLevel, TheWaxRoomUnlocksFromItsZoneAndStaysOpen) {
    const test::LevelFolder f("wax");
    f.storeReturning(R"("TOTAL_GAME_MONEY": 1000)");
    f.run("0.5 goto Hospital/WaxPlace/Lock_Wax/Buy_Zone 0.3\n"
          "3.0 press Canvas/BUY_WAX_Dialog/BTN_Buy_Wax\n"
          "3.5 dump " + f.path("bought.json") + "\n",
          4);
    const Json bought = f.dump("bought.json");
    EXPECT_EQ(storedInt(bought, "BUY_WAX_TREATMENT"), 1);
    // The stored 1000 is exactly the price, so this also checks that a balance equal to the price
    // is enough.
    EXPECT_EQ(storedInt(bought, "TOTAL_GAME_MONEY"), 0);
    EXPECT_FALSE(shown(bought, "Hospital/WaxPlace/Lock_Wax")) << "the lock and its zone are gone";
    EXPECT_FALSE(shown(bought, "Canvas/BUY_WAX_Dialog"));
    EXPECT_TRUE(shown(bought, "Hotspot_Syrup")) << "the syrup dispenser opens";

    // The second run uses the same folder and rewrites input.txt but not prefs.json, so it starts
    // from what the first run saved. Its script neither walks nor buys, so the open room must come
    // from the store.
    f.run("0.5 dump " + f.path("next.json") + "\n", 1);
    const Json next = f.dump("next.json");
    EXPECT_FALSE(shown(next, "Hospital/WaxPlace/Lock_Wax"));
    EXPECT_TRUE(shown(next, "Hotspot_Syrup"));
}

TEST(ZonesLevel, TheCashierIsHiredAtTheDeskAndTheHelperStillByTheDoor) {
    const test::LevelFolder f("hires");
    f.storeReturning(R"("TOTAL_GAME_MONEY": 3500)");
    // Both hires go through the same dialog, opened from two places. The desk's trigger disappears
    // with the first hire, so the helper has to be hired from the zone by the door.
    f.run("0.5 goto Hospital/CashDesk/Hireme_Trigger 0.3\n"
          "4.0 press Canvas/HireMe_Dialog/BTN_Hire_Cashier\n"
          "4.5 dump " + f.path("cashier.json") + "\n"
          "5.0 goto Hospital/Zones/Helper_Hire_Zone 0.3\n"
          "12.0 press Canvas/HireMe_Dialog/BTN_Hire_Helper\n"
          "12.5 dump " + f.path("helper.json") + "\n",
          13);
    const Json cashier = f.dump("cashier.json");
    EXPECT_EQ(storedInt(cashier, "BUY_CASHIER_HELP"), 1);
    EXPECT_TRUE(shown(cashier, "Hospital/CashDesk/Cashier_Char"));
    EXPECT_FALSE(shown(cashier, "Hospital/CashDesk/Hireme_Trigger"));
    EXPECT_FALSE(shown(cashier, "Canvas/HireMe_Dialog"));
    const Json helper = f.dump("helper.json");
    EXPECT_EQ(storedInt(helper, "BUY_HELPER_ASSI"), 1);
    // The 3500 covers both hires exactly, so an extra charge on the first would leave too little
    // for the second.
    EXPECT_EQ(storedInt(helper, "TOTAL_GAME_MONEY"), 0);
    EXPECT_TRUE(shown(helper, "Hospital/Helper_AI"));
}

}  // namespace
}  // namespace wr
