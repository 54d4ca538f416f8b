/*
 * Moves bodies in and out of one trigger zone and checks which dialogs open and close and when a
 * haptic pulse is given. ZoneWard builds the dialogs and hands them to Manager_Game, then creates
 * the zone with the flags a test chooses. A move sets the body's position and runs frames, so the
 * zone reacts to the physics step and not to a direct call. Results are read from the dialogs' own
 * active flags and from a pulse count that runs on through the whole test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Upgrade_Trigger_Check.h"
#include "game/support/ward.h"

namespace wr::game {
namespace {

using test::Ward;

/// The ward with the purchase dialogs and one floor zone beside the player's start, moved
/// through by the physics step as the player walks in and out.
struct ZoneWard {
    Ward w;
    GameObject* upgrade = nullptr;
    GameObject* hireMe = nullptr;
    GameObject* wax = nullptr;
    GameObject* shampoo = nullptr;
    GameObject* needWax = nullptr;
    GameObject* shampooInfo = nullptr;
    GameObject* notEnough = nullptr;
    GameObject* zoneObj = nullptr;
    Upgrade_Trigger_Check* zone = nullptr;

    // Shares x and z with the zone, whose box reaches one unit to each side, here z from -5 to -3.
    // The outside point at z -10 is well clear of it.
    static constexpr Vec3 kInside{10, Controller_Player::kFloorHeight, -4};
    static constexpr Vec3 kOutside{10, Controller_Player::kFloorHeight, -10};

    // Takes a plain function pointer, so the lambdas passed in cannot capture anything.
    explicit ZoneWard(void (*flags)(Upgrade_Trigger_Check&)) {
        // Vibration is on by default here; the test of the setting turns it off after
        // construction.
        w.engine.prefs.setFloat("VIBRATION", 1);
        GameObject& ui = w.scene.createObject("UI");
        // Dialogs start hidden, so whatever open() reports later was shown by the zone or by the
        // test.
        auto dialog = [&](const char* name, GameObject* parent) {
            GameObject& d = w.scene.createObject(name, parent);
            d.setActive(false);
            return &d;
        };
        upgrade = dialog("Upgrade", &ui);
        hireMe = dialog("HireMe", &ui);
        wax = dialog("Wax", &ui);
        shampoo = dialog("Shampoo", &ui);
        // These two stay active inside the hidden dialog, so their own flags tell which text the
        // zone chose.
        needWax = &w.scene.createObject("NeedWax", shampoo);
        shampooInfo = &w.scene.createObject("Info", shampoo);
        notEnough = dialog("NotEnough", &ui);
        w.scene.place(ui);
        Manager_Game& g = *w.game;
        g.Upgrade_Dialog = upgrade;
        g.HireMe_Dialog = hireMe;
        g.BUY_WAX_Dialog = wax;
        g.BUY_Shampoo_Dialog = shampoo;
        g.Shampoo_Need_wax_TXT_Obj = needWax;
        g.Shamppo_info_TXT_Obj = shampooInfo;
        g.Not_Enough_Dialog = notEnough;

        zoneObj = &w.scene.createObject("Zone");
        zoneObj->setLayer(w.layer("Hotspot"));
        // The object stands on the floor and the box is centred one unit above it, so with a
        // height of 2 it spans y from 0 to 2.
        zoneObj->setPosition({kInside.x, 0, kInside.z});
        auto& box = zoneObj->addComponent<Collider>("Collider");
        box.isTrigger = true;
        box.size = {2, 2, 2};
        box.center = {0, 1, 0};
        zone = &zoneObj->addComponent<Upgrade_Trigger_Check>("Upgrade_Trigger_Check");
        // The flags are set before the object is placed and before any frame runs, so the zone
        // never runs without them.
        flags(*zone);
        w.scene.place(*zoneObj);
        w.frames(3);
    }
    // The body jumps straight to the target without crossing the space between.
    void walk(GameObject& body, Vec3 to) {
        body.setPosition(to);
        w.frames(3);  // at least one physics step
    }
    void enter() { walk(*w.playerObj, kInside); }
    void leave() { walk(*w.playerObj, kOutside); }
    int pulses() const { return w.engine.services.haptics.successCount; }
    // Names come in the order of this list, not in the order of opening, so expected lists must
    // follow it.
    std::vector<std::string> open() const {
        std::vector<std::string> names;
        for (GameObject* d : {upgrade, hireMe, wax, shampoo, notEnough})
            if (d->activeSelf()) names.push_back(d->name());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST(UpgradeZone, EachFlagOpensItsDialogAndLeavingClosesItWithTheRefusal) {
    struct Case {
        const char* what;
        void (*flags)(Upgrade_Trigger_Check&);
        // Two flags at once open two dialogs, and the entry still gives a single pulse.
        Names opened;
    };
    const Case cases[] = {
        {"upgrades", [](Upgrade_Trigger_Check& z) { z.IS_Upgrade = true; }, {"Upgrade"}},
        {"cashier", [](Upgrade_Trigger_Check& z) { z.IS_CASHIER = true; }, {"HireMe"}},
        {"wax", [](Upgrade_Trigger_Check& z) { z.IS_WAX_Buy_Dialog = true; }, {"Wax"}},
        {"shampoo", [](Upgrade_Trigger_Check& z) { z.IS_Shampoo_Buy_Dialog = true; }, {"Shampoo"}},
        {"upgrades and cashier", [](Upgrade_Trigger_Check& z) { z.IS_Upgrade = z.IS_CASHIER = true; },
         {"Upgrade", "HireMe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneWard z(c.flags);
        z.enter();
        EXPECT_EQ(z.open(), c.opened);
        EXPECT_EQ(z.pulses(), 1);
        z.notEnough->setActive(true);  // a purchase was refused meanwhile
        // The refusal dialog was not opened by the zone, yet leaving must close it too.
        z.leave();
        EXPECT_EQ(z.open(), Names{});
        EXPECT_EQ(z.pulses(), 1) << "no pulse on leaving";
    }
}

// The pulse belongs to the entry and not to a dialog: the count is 1 after the first entry and 2
// after the second.
TEST(UpgradeZone, AZoneWithoutFlagsOnlyPulsesOnEveryEntry) {
    ZoneWard z([](Upgrade_Trigger_Check&) {});
    for (int entry = 1; entry <= 2; ++entry) {
        z.enter();
        EXPECT_EQ(z.pulses(), entry);
        EXPECT_EQ(z.open(), Names{});
        z.leave();
    }
}

TEST(UpgradeZone, ThePulseFollowsTheVibrationSetting) {
    ZoneWard z([](Upgrade_Trigger_Check& t) { t.IS_Upgrade = true; });
    // Changed after the zone has started, so the setting must be read at each entry. The dialog
    // opens either way.
    z.w.engine.prefs.setFloat("VIBRATION", 0);
    z.enter();
    EXPECT_EQ(z.open(), Names{"Upgrade"});
    EXPECT_EQ(z.pulses(), 0);
    z.leave();
    z.w.engine.prefs.setFloat("VIBRATION", 1);
    z.enter();
    // One pulse in total: the entry with vibration off added none.
    EXPECT_EQ(z.pulses(), 1);
}

TEST(UpgradeZone, TheShampooDialogTellsWhetherTheWaxTreatmentIsBought) {
    ZoneWard z([](Upgrade_Trigger_Check& t) { t.IS_Shampoo_Buy_Dialog = true; });
    z.enter();
    EXPECT_TRUE(z.needWax->activeSelf());
    EXPECT_FALSE(z.shampooInfo->activeSelf());
    z.leave();
    // Bought while the player is outside; the next entry must show the other text, so the choice
    // is made anew each time.
    z.w.engine.prefs.setInt("BUY_WAX_TREATMENT", 1);
    z.enter();
    EXPECT_FALSE(z.needWax->activeSelf());
    EXPECT_TRUE(z.shampooInfo->activeSelf());
}

TEST(UpgradeZone, OtherBodiesNeitherOpenNorCloseDialogs) {
    ZoneWard z([](Upgrade_Trigger_Check& t) { t.IS_Upgrade = true; });
    GameObject& visitor = z.w.scene.createObject("Visitor");
    visitor.setLayer(z.w.layer("Customer"));
    // Starts far from the zone, so that the walk below is a real entry.
    visitor.setPosition({20, 1, 20});
    visitor.addComponent<Collider>("Collider").shape = ColliderShape::Sphere;
    z.w.scene.place(visitor);
    z.walk(visitor, ZoneWard::kInside);
    EXPECT_EQ(z.open(), Names{});
    EXPECT_EQ(z.pulses(), 0);
    z.enter();
    // The visitor was already inside when the player came in, so this is its exit while the
    // player's dialog is open.
    z.walk(visitor, ZoneWard::kOutside);
    EXPECT_EQ(z.open(), Names{"Upgrade"}) << "a patient leaving closes nothing";
}

TEST(UpgradeZone, AHireThatHidesTheZoneUnderThePlayerClosesItsDialogs) {
    ZoneWard z([](Upgrade_Trigger_Check& t) { t.IS_CASHIER = true; });
    // Makes the zone the object that the cashier purchase hides, so it vanishes while the player
    // stands in it.
    z.w.game->Hireme_Trigger_Obj = z.zoneObj;
    z.w.game->Currency = 1500;
    z.enter();
    z.notEnough->setActive(true);  // the helper was too dear
    z.w.game->BT_Hire_CASHIER_BUY();
    // No frame runs between the purchase and these checks: the dialogs must close as the zone is
    // hidden, without waiting for the player to leave.
    EXPECT_FALSE(z.zoneObj->activeSelf());
    EXPECT_EQ(z.open(), Names{});
    EXPECT_EQ(z.w.game->Currency, 500);
    // Walking off afterwards must not open anything again.
    z.leave();
    EXPECT_EQ(z.open(), Names{});
}

}  // namespace
}  // namespace wr::game
