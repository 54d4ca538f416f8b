/*
 * Runs purchase pads through whole simulated frames and reads the outcome from the money, the
 * stored preferences and the objects in the scene. Each test builds its own ward, adds its pads,
 * sets money or stored keys and runs a first frame before it measures anything, because a pad with
 * a zero price or a stored unlock already acts on that start. The countdown tests then stand the
 * player on the pad and compare the money around each frame. The tests of bought pads leave the
 * player away from them and watch for the bed or area to appear. Waits and pulse gaps are measured
 * in physics time.
 */
#include <gtest/gtest.h>

#include "game/core/prefs_keys.h"
#include "game/hotspots/Controller_Plane.h"
#include "game/hotspots/Manager_Planes.h"
#include "game/support/ward.h"
#include "platform/gfx/mesh_renderer.h"

namespace wr::game {
namespace {

using test::Ward;
using U = EUpgradeType;

constexpr Vec3 kPadAt{8, 0, -4};
constexpr double kStep = GameTime::kPhysicsStep;
// Absorbs rounding when differences of physics times are compared with limits such as 1.0 or 0.15.
constexpr double kEps = 1e-9;

/// A ward without patients and with vibration switched on, so every pulse is counted.
struct PadWard : Ward {
    // Both values go in before any frame runs, because a ward spawns its first patient in its
    // first frame.
    PadWard() {
        customers->PrefabCustomer = {"NoPatients"};
        engine.prefs.setFloat(keys::Vibration, 1.0f);
    }
    // Counts whatever hangs under the bed parent, beds of the base ward included, so tests compare
    // it with a count taken earlier.
    std::size_t bedCount() const { return bedParent->children().size(); }
    const LocalHaptics& haptics() const { return engine.services.haptics; }
};

/// A closed area: one plane showing "Hidden" whose shelf exists only while the area is open.
struct Area {
    // Plain pointers into the ward's scene: an Area must not be used after the ward it was made
    // from.
    Manager_Planes* group = nullptr;
    GameObject* shelf = nullptr;
    MeshRenderer* floor = nullptr;
};

// Wires the plane, its two material names and the shelf together first and places the group in the
// scene last, so that it enters complete. The caller still has to hand the group to a pad through
// ManagerPlanes.
Area makeArea(Ward& w) {
    GameObject& g = w.scene.createObject("Annex");
    auto& group = g.addComponent<Manager_Planes>("Manager_Planes");
    GameObject& plane = w.scene.createObject("Plane_1", &g);
    auto& floor = plane.addComponent<MeshRenderer>("MeshRenderer");
    auto& p = plane.addComponent<Controller_Plane>("Controller_Plane");
    p.MVisiblePlane = "Open";
    p.MInVisiblePlane = "Hidden";
    GameObject& shelf = w.scene.createObject("Shelf", &g);
    p.ListHotspots = {&shelf};
    group.ListPlanes = {&p};
    w.scene.place(g);
    return {&group, &shelf, &floor};
}

// Records every change of the money frame by frame and compares the whole sequence, so both the
// size and the order of the ticks count.
TEST(PurchasePads, TheCountdownTakesTensWhilePriceAndMoneyAllowThenOnesAndOpensAtTheFrameOfTheLastTick) {
    struct Case {
        int price;
        int currency;
        int tens;  // ticks of 10, then
        int ones;  // ticks of 1
        bool opens;
    };
    // A ten is taken while more than 10 is owed and the purse holds at least 10. With price 100
    // and currency 500, nine tens bring the price to 10, and ten ones finish it. With currency 9
    // no ten fits, so nine ones leave 91 to pay.
    const Case cases[] = {
        {100, 500, 9, 10, true},
        {100, 9, 0, 9, false},
        {11, 10, 1, 0, false},  // the ten empties the purse: 1 is left to pay
        {11, 11, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "price " << c.price << ", currency " << c.currency);
        PadWard w;
        // The pad disappears when it opens, and the Ref then turns false, where a plain pointer
        // would dangle.
        const Ref<Manager_Hotspot> pad = &w.makePad("Pad", kPadAt, U::BED, c.price, 3);
        w.game->Currency = c.currency;
        w.frames(1);
        Ward::standIn(*w.playerObj, *pad);
        // Taken after the first frame, so beds that the ward itself set up do not count as an
        // opening.
        const std::size_t beds = w.bedCount();
        std::vector<int> ticks;
        double entry = -1.0, firstTick = -1.0;
        int lastTickFrame = -1, openFrame = -1;
        for (int f = 0; f < 180; ++f) {  // at most one physics step, so one tick, per frame
            const int before = w.game->Currency;
            w.engine.frame(test::kFrame);
            // The first positive timer value marks the moment the pad noticed the player. The pad
            // is tested first because it may already be gone in later frames.
            if (entry < 0.0 && pad && pad->lastCheckTimer() > 0.0) entry = pad->lastCheckTimer();
            if (w.game->Currency != before) {
                ticks.push_back(before - w.game->Currency);
                lastTickFrame = f;
                if (firstTick < 0.0) firstTick = w.engine.time.physicsTime;
            }
            // Looked at in the same pass as the tick, so that the two frame numbers can be
            // compared for equality.
            if (openFrame < 0 && w.bedCount() > beds) openFrame = f;
        }
        // The round brackets matter: nine copies of 10, where braces would give the two elements 9
        // and 10.
        std::vector<int> want(c.tens, 10);
        want.insert(want.end(), c.ones, 1);
        EXPECT_EQ(ticks, want);
        // The wait lasts one second. Payment happens on physics steps, so the first tick may come
        // up to one step late but not early.
        EXPECT_GE(firstTick - entry, 1.0 - kEps);
        EXPECT_LE(firstTick - entry, 1.0 + kStep + kEps);
        const int paid = 10 * c.tens + c.ones;
        EXPECT_EQ(w.game->Currency, c.currency - paid);
        // The stored total has to follow the money in memory down to the last tick.
        EXPECT_EQ(w.engine.prefs.getInt("TOTAL_GAME_MONEY"), c.currency - paid);
        EXPECT_EQ(w.engine.prefs.getInt("UNLOCK_BED3"), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(openFrame, lastTickFrame);
            EXPECT_FALSE(pad);
        } else {
            EXPECT_EQ(openFrame, -1);
            // Stops here if the pad is gone, since the next checks read through it.
            ASSERT_TRUE(pad);
            EXPECT_EQ(pad->hotspotPrice, c.price - paid);
            EXPECT_EQ(pad->UITextHotspotPrice->text, std::to_string(c.price - paid));
        }
    }
}

// Separates the two conditions for paying: the wait must be over and the player must have stopped
// walking.
TEST(PurchasePads, WalkingAcrossByDragPaysNothingAndLettingGoAfterTheWaitPaysAtOnce) {
    PadWard w;
    Manager_Hotspot& pad = w.makePad("Pad", kPadAt, U::BED, 500, 3, {8, 4, 2});
    w.game->Currency = 1000;
    // Stored before the first frame. The slow speed keeps the character on the pad, still walking,
    // when the 2.5 seconds are up.
    w.engine.prefs.setFloat(keys::PlayerMoveSpeed, 2.0f);
    w.playerObj->setPosition({2.5f, Controller_Player::kFloorHeight, kPadAt.z});
    w.frames(1);
    // A drag to the right walks the character along +x across the pad.
    w.engine.input.pointerPress(640, 360);
    w.frames(2);
    w.engine.input.pointerMove(760, 360);
    w.seconds(2.5);
    ASSERT_TRUE(pad.Player);
    EXPECT_GT(length(w.player->MovementVector), 0.5f);
    // More than 1.5 seconds on the pad is well past the one-second wait, so it is the walking
    // alone that holds the payment back.
    EXPECT_GT(w.engine.time.physicsTime - pad.lastCheckTimer(), 1.5);
    EXPECT_EQ(w.game->Currency, 1000);
    EXPECT_EQ(pad.hotspotPrice, 500);

    w.engine.input.pointerRelease();
    // Three frames are far shorter than a new wait: stopping must not restart the timer.
    w.frames(3);
    EXPECT_LT(w.game->Currency, 1000);
}

TEST(PurchasePads, SteppingOffAndOnAgainRestartsTheWait) {
    PadWard w;
    Manager_Hotspot& pad = w.makePad("Pad", kPadAt, U::BED, 500, 3);
    w.game->Currency = 1000;
    w.frames(1);
    Ward::standIn(*w.playerObj, pad);
    // One second of waiting plus 0.3 seconds in which ticks can fall.
    w.seconds(1.3);
    ASSERT_LT(w.game->Currency, 1000);
    w.playerObj->setPosition({20, Controller_Player::kFloorHeight, -10});
    // Gives the pad frames in which to notice that the player has left; the check on Player
    // confirms it before the second visit.
    w.frames(3);
    ASSERT_FALSE(pad.Player);

    const int left = w.game->Currency;
    Ward::standIn(*w.playerObj, pad);
    w.frames(2);
    ASSERT_TRUE(pad.Player);
    // Ends just short of one second after the return, and the following 0.2 seconds carry past it.
    // A timer kept from the first visit would let money go during the 0.9 seconds.
    w.seconds(0.9);
    EXPECT_EQ(w.game->Currency, left);
    w.seconds(0.2);
    EXPECT_LT(w.game->Currency, left);
}

TEST(PurchasePads, HapticPulsesComeAtMostEveryFifteenHundredthsThoughTicksComeEveryStep) {
    PadWard w;
    // Neither price nor purse can run out: 150 frames with at most one ten each take 1500.
    Manager_Hotspot& pad = w.makePad("Pad", kPadAt, U::BED, 5000, 3);
    w.game->Currency = 10000;
    w.frames(1);
    Ward::standIn(*w.playerObj, pad);
    std::vector<double> pulses;
    int ticks = 0;
    for (int f = 0; f < 150; ++f) {
        const int pulsesBefore = w.haptics().plainCount;
        const int before = w.game->Currency;
        w.engine.frame(test::kFrame);
        if (w.game->Currency != before) ++ticks;
        if (w.haptics().plainCount > pulsesBefore) pulses.push_back(w.engine.time.physicsTime);
    }
    // The loop below would pass without checking anything if there were no pulses, so a minimum is
    // demanded first.
    ASSERT_GE(pulses.size(), 5u);
    EXPECT_GT(ticks, 5 * static_cast<int>(pulses.size()));
    for (std::size_t i = 1; i < pulses.size(); ++i) {
        // Pulses fall on physics steps, so a gap can exceed 0.15 seconds by up to one step.
        EXPECT_GE(pulses[i] - pulses[i - 1], 0.15 - kEps) << i;
        EXPECT_LE(pulses[i] - pulses[i - 1], 0.15 + kStep + kEps) << i;
    }
    EXPECT_EQ(w.haptics().successCount, 0);
}

TEST(PurchasePads, APriceOfZeroOpensAtTheFirstFrameWithNobodyOnIt) {
    struct Case {
        U kind;
        std::size_t bedsAdded;
        bool areaOpen;
        int bedKey;   // UNLOCK_BED6
        int areaKey;  // UNLOCK_AREA6
        bool padStays;
    };
    // Each kind touches its own side: a bed adds one bed and its key, an area opens the shelf and
    // writes its key, and an expansion does neither and stays.
    const Case cases[] = {
        {U::BED, 1, false, 1, 0, false},
        {U::AREA, 0, true, 0, 1, false},
        {U::EXPANSION, 0, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.kind));
        PadWard w;
        // Built for every kind, so that the bed and expansion cases can show the area staying
        // closed.
        const Area area = makeArea(w);
        const Ref<Manager_Hotspot> pad = &w.makePad("Pad", kPadAt, c.kind, 0, 6);
        // Has to be set before the first frame, in which the area already opens.
        pad->ManagerPlanes = area.group;
        const std::size_t beds = w.bedCount();
        w.frames(1);
        EXPECT_EQ(w.bedCount() - beds, c.bedsAdded);
        EXPECT_EQ(area.shelf->activeSelf(), c.areaOpen);
        EXPECT_EQ(w.engine.prefs.getInt("UNLOCK_BED6"), c.bedKey);
        EXPECT_EQ(w.engine.prefs.getInt("UNLOCK_AREA6"), c.areaKey);
        EXPECT_EQ(static_cast<bool>(pad), c.padStays);
    }
}

// Price 3 is paid in three ones, 100 down to 97; the rest of the three seconds shows that a pad at
// zero takes no more.
TEST(PurchasePads, AnExpansionPadAtZeroKeepsTheMoneyStaysAndRunsItsTailAtEveryFrame) {
    PadWard w;
    const Ref<Manager_Hotspot> pad = &w.makePad("Expansion", kPadAt, U::EXPANSION, 3, 9);
    Controller_AI_Helper& helper = w.makeHelper({-10, 1.06f, -10});
    w.game->Currency = 100;
    w.frames(1);
    // With a limit of one, the single pill below fills the helper's hands.
    w.game->AI_Helper_Hand_ITEM_LIMIT = 1;
    helper.PickTreatment(w.item(ETreatmentType::PILL));
    // Waiting on the pad, where nothing but the pad's tail moves it on.
    helper.customerMovePlace = &pad->object();
    helper.currentHelperStatus = EHelperStatus::WAITING;
    const std::size_t beds = w.bedCount();
    // Player and helper stand half a unit to either side of the centre, so both are inside the
    // pad.
    Ward::standIn(*w.playerObj, *pad, {-0.5f, 0, 0});
    Ward::standIn(helper.object(), *pad, {0.5f, 0, 0});
    w.seconds(3.0);
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->hotspotPrice, 0);
    EXPECT_EQ(w.game->Currency, 97);
    // The full-handed helper inside is asked for its next move by the tail: with no full bed, back to wait.
    EXPECT_EQ(helper.customerMovePlace.get(), w.waitPlace);
    EXPECT_EQ(helper.currentHelperStatus, EHelperStatus::WALKING_TO_WAITING_PLACE);
    // Every frame: put back on the pad, the very next frame's tail sends it on again.
    for (int frame = 0; frame < 3; ++frame) {
        // Target and status are put back by hand each round, so that a tail which ran just once
        // would fail in the next frame.
        helper.customerMovePlace = &pad->object();
        helper.currentHelperStatus = EHelperStatus::WAITING;
        w.frames(1);
        EXPECT_EQ(helper.customerMovePlace.get(), w.waitPlace) << frame;
        EXPECT_EQ(helper.currentHelperStatus, EHelperStatus::WALKING_TO_WAITING_PLACE) << frame;
    }
    EXPECT_EQ(w.bedCount(), beds);
    EXPECT_EQ(w.engine.prefs.getInt("UNLOCK_BED9"), 0);
    EXPECT_EQ(w.engine.prefs.getInt("UNLOCK_AREA9"), 0);
}

TEST(PurchasePads, ABoughtBedIsRebuiltAtItsPadATenthAfterTheFirstFrameWithoutMovingThePlayerOrAPulse) {
    PadWard w;
    w.engine.prefs.setInt("UNLOCK_BED7", 1);
    Manager_Hotspot& bought = w.makePad("BedPad_7", kPadAt, U::BED, 300, 7);
    // The turn is there to be found again on the rebuilt bed.
    bought.object().setEulerAngles({0, 90, 0});
    // A second pad whose key is not set: it must still be there at the end.
    w.makePad("BedPad_8", {8, 0, 4}, U::BED, 300, 8);
    const Vec3 playerAt = w.playerObj->position();
    const std::size_t beds = w.bedCount();
    // The first frame starts the delay of a tenth. After 0.05 seconds nothing may have changed;
    // another 0.1 seconds passes the mark.
    w.frames(1);
    w.seconds(0.05);
    EXPECT_EQ(w.bedCount(), beds);
    EXPECT_TRUE(w.scene.find("BedPad_7"));

    w.seconds(0.1);
    ASSERT_EQ(w.bedCount(), beds + 1);
    GameObject* bed = w.bedParent->children().back();
    // The bed takes x and z from the pad but its height from the upgrade manager.
    EXPECT_EQ(bed->position(), (Vec3{kPadAt.x, Manager_Upgrades::BedYPosition, kPadAt.z}));
    EXPECT_NEAR(bed->eulerAngles().y, 90.0f, 1e-3f);
    // The rebuilt bed also joins the end of the list of empty beds, from which patients get their
    // targets.
    EXPECT_EQ(w.upgrades->ListEmptyHospitalBeds.back().get(), bed->getComponent<Controller_HospitalBed>());
    EXPECT_EQ(w.playerObj->position(), playerAt);
    EXPECT_EQ(w.haptics().plainCount, 0);
    EXPECT_EQ(w.haptics().successCount, 0);
    EXPECT_FALSE(w.scene.find("BedPad_7"));
    EXPECT_TRUE(w.scene.find("BedPad_8"));
}

TEST(PurchasePads, ABoughtAreaOpensATenthAfterTheFirstFrameAndItsPadGoes) {
    PadWard w;
    w.engine.prefs.setInt("UNLOCK_AREA2", 1);
    const Area area = makeArea(w);
    // The group is attached before the first frame, so it is there when the delayed opening needs
    // it.
    w.makePad("AreaPad_2", kPadAt, U::AREA, 400, 2).ManagerPlanes = area.group;
    w.frames(1);
    w.seconds(0.05);
    EXPECT_FALSE(area.shelf->activeSelf());
    EXPECT_EQ(area.floor->material, "Hidden");
    EXPECT_TRUE(w.scene.find("AreaPad_2"));

    w.seconds(0.1);
    EXPECT_TRUE(area.shelf->activeSelf());
    EXPECT_EQ(area.floor->material, "Open");
    EXPECT_FALSE(w.scene.find("AreaPad_2"));
    EXPECT_EQ(w.haptics().plainCount + w.haptics().successCount, 0);
}

}  // namespace
}  // namespace wr::game
