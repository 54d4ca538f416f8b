/*
 * Checks the treatment dispensers: who may start the ring, when an item is handed out and to whom,
 * and where a filled helper goes next. The tests place bodies inside the dispenser with standIn
 * and let frames run; a physics step reports the entry, the ring runs for the PlayerBufferSpeed
 * time, and its finished flag makes the dispenser give one item and start again while hands have
 * room. Prefs and hand limits are set after the first frame and before anyone steps in. The last
 * test reads hotspots from a level and its dump.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_types.h"
#include "game/core/prefs_keys.h"
#include "game/support/ward.h"
#include "platform/level/state_dump.h"
#include "support/test_world.h"

namespace wr::game {
namespace {

using test::Ward;
using T = ETreatmentType;

constexpr Vec3 kDispenserAt{8, 0, 0};

/// A ward without patients, so nobody but the test's bodies walks through the hotspots.
struct DispenserWard : Ward {
    DispenserWard() { customers->PrefabCustomer = {"NoPatients"}; }
    int extraTriggerLines() const {
        const auto& lines = engine.log.lines();
        // Counts whole-line matches, so the text here has to equal the logged line exactly.
        return static_cast<int>(std::count(lines.begin(), lines.end(), "Extra Trigget..."));
    }
    /// Every treatment item in the scene, carried or not.
    int itemCount() const {
        // Goes through the whole scene, so an item made and given to nobody is found too; one
        // already marked for destruction is left out although it is still listed.
        int n = 0;
        for (const Component* c : scene.components())
            if (dynamic_cast<const Controller_Treatment*>(c) && !c->object().isPendingDestroy()) ++n;
        return n;
    }
    // Measured from the carry point the items hang under, so the result does not depend on where
    // the helper stands.
    static std::vector<float> heights(const Controller_AI_Helper& h) {
        std::vector<float> out;
        for (const auto& t : h.listTreatments) out.push_back(t->object().localPosition().y);
        return out;
    }
};

TEST(Dispensers, DuringTheTutorialOnlyThePillDispenserAtStepOneStartsForThePlayerAndTheHelperIsNeverHeldBack) {
    struct Case {
        int step;
        T kind;
        bool helper;  // the helper enters instead of the player
        bool starts;
    };
    // In these rows the player is refused at steps 0 to 3 except for pills at step 1, and step 4
    // opens both kinds; the helper gets in at steps 0 and 2, where the player is held back.
    const Case cases[] = {
        {1, T::PILL, false, true},   {1, T::SYRUP, false, false}, {0, T::PILL, false, false},
        {2, T::PILL, false, false},  {3, T::SYRUP, false, false}, {4, T::SYRUP, false, true},
        {4, T::PILL, false, true},   {0, T::SYRUP, true, true},   {2, T::PILL, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << (c.kind == T::PILL ? " pill" : " syrup")
                                        << (c.helper ? " helper" : " player"));
        DispenserWard w;
        Manager_Hotspot& d = w.makeDispenser("Dispenser", kDispenserAt, c.kind);
        Controller_AI_Helper& helper = w.makeHelper({-10, 1.06f, -10});
        w.frames(1);
        w.engine.prefs.setInt(keys::GameInfoTutorial, c.step);
        // A ring left finished would hand out at the next frame unless a refusal lowers it.
        d.Timer->timerFinished = true;
        Ward::standIn(c.helper ? helper.object() : *w.playerObj, d);
        // Three frames leave room for the physics step that reports the entry and for the
        // dispenser's answer to it.
        w.frames(3);
        EXPECT_EQ(d.Timer->IsTimerRunning, c.starts);
        // A refusal is logged once for the entry, not again at each frame inside.
        EXPECT_EQ(w.extraTriggerLines(), c.starts ? 0 : 1);
        EXPECT_TRUE(w.player->listTreatments.empty());
        if (!c.starts) {
            EXPECT_FALSE(d.Timer->timerFinished);
        }
    }
}

// The ward is a base of the fixture, so its members are used by name in the tests. It starts with
// a finished tutorial, a 0.2 s ring and a limit of two items each for player and helper.
struct Dispensing : ::testing::Test, DispenserWard {
    Manager_Hotspot* dispenser = nullptr;
    Controller_AI_Helper* helper = nullptr;

    Dispensing() {
        dispenser = &makeDispenser("Pills", kDispenserAt, T::PILL);
        helper = &makeHelper({-10, 1.06f, -10});
        frames(1);
        engine.prefs.setInt(keys::GameInfoTutorial, keys::kTutorialFinished);
        engine.prefs.setFloat(keys::PlayerBufferSpeed, 0.2f);
        game->P_Hand_ITEM_LIMIT = 2;
        game->AI_Helper_Hand_ITEM_LIMIT = 2;
    }
};

TEST_F(Dispensing, AFullHandedPlayerStartsNothingWhileAHelperWithRoomDoesAndOnlyTheHelperIsServed) {
    player->PickTreatment(item(T::SYRUP));
    player->PickTreatment(item(T::SYRUP));
    // A copy of the references, so the comparison at the end finds a changed order or a swapped
    // item, not just a changed count.
    const std::vector<Ref<Controller_Treatment>> carried = player->listTreatments;
    standIn(*playerObj, *dispenser, {-0.5f, 0, 0});
    frames(3);
    EXPECT_TRUE(dispenser->Player);
    EXPECT_FALSE(dispenser->Timer->IsTimerRunning);
    // Longer than two runs of the 0.2 s ring, so a ring started by mistake would have finished by
    // now.
    seconds(0.5);
    EXPECT_FALSE(dispenser->Timer->timerFinished);

    standIn(helper->object(), *dispenser, {0.5f, 0, 0});
    frames(3);
    EXPECT_TRUE(dispenser->Timer->IsTimerRunning);
    ASSERT_TRUE(until([&] { return helper->listTreatments.size() == 2; }, 2.0));
    EXPECT_EQ(player->listTreatments, carried);
    // The helper stacks by the player's rule: under its carry point from -0.8 up by 0.45.
    const std::vector<float> got = heights(*helper);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], -0.8f, 1e-5f);
    EXPECT_NEAR(got[1], -0.35f, 1e-5f);
    EXPECT_EQ(helper->listTreatments[0]->object().parent(), helper->carryParent.get());
    EXPECT_TRUE(helper->listTreatments[1]->Suits(T::PILL));
}

TEST(Dispensers, AHelperFilledUpIsSentToTheFirstFullBedOrAskedForItsNextMove) {
    struct Case {
        const char* what;
        std::vector<std::string> fullBeds;  // in the order they fill
        const char* sentTo;                 // a bed; null: the waiting place
    };
    // Asked for its next move at a dispenser with full hands, the helper itself would choose the
    // waiting place: only the dispenser's own send reaches a bed.
    const Case cases[] = {
        {"no full bed", {}, nullptr},
        {"two full beds", {"Bed_B", "Bed_A"}, "Bed_B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DispenserWard w;
        Manager_Hotspot& d = w.makeDispenser("Pills", kDispenserAt, T::PILL);
        Controller_AI_Helper& helper = w.makeHelper({-10, 1.06f, -10});
        w.frames(1);
        w.engine.prefs.setFloat(keys::PlayerBufferSpeed, 0.2f);
        w.game->AI_Helper_Hand_ITEM_LIMIT = 2;
        // These beds show no sign, and Bed_B is listed first: the send goes by the order of
        // filling, not by name or by what a bed asks for.
        for (const std::string& name : c.fullBeds) w.bed(name)->AddHospitalBedToFullList();
        // One item in hand and a limit of 2 leave exactly one hand-out before the dispenser has to
        // send the helper off.
        helper.PickTreatment(w.item(T::PILL));
        // Waiting at the dispenser, where nothing but the dispenser moves it on.
        helper.currentHelperStatus = EHelperStatus::WAITING;
        helper.customerMovePlace = &d.object();
        Ward::standIn(helper.object(), d);
        ASSERT_TRUE(w.until([&] { return helper.listTreatments.size() == 2; }, 2.0));
        // Two more frames would show a ring started again for full hands; the count of 2 below is
        // the pill given here and the one handed out.
        w.frames(2);
        EXPECT_EQ(helper.customerMovePlace.get(), c.sentTo ? w.bedParent->child(c.sentTo) : w.waitPlace);
        EXPECT_EQ(helper.currentHelperStatus, EHelperStatus::WALKING_TO_WAITING_PLACE);
        EXPECT_FALSE(d.Timer->IsTimerRunning);
        EXPECT_EQ(w.itemCount(), 2);  // nothing made for full hands
    }
}

TEST_F(Dispensing, LeavingStopsTheRingOnlyWhenNobodyIsLeftInside) {
    engine.prefs.setFloat(keys::PlayerBufferSpeed, 1.5f);  // no hand-out while the test looks
    standIn(*playerObj, *dispenser, {-0.5f, 0, 0});
    standIn(helper->object(), *dispenser, {0.5f, 0, 0});
    frames(3);
    ASSERT_TRUE(dispenser->Timer->IsTimerRunning);
    helper->object().setPosition({-10, 1.06f, -10});
    // The player is still inside, so the helper's exit may clear only Helper and must leave the
    // ring running.
    frames(3);
    EXPECT_FALSE(dispenser->Helper);
    EXPECT_TRUE(dispenser->Timer->IsTimerRunning);
    playerObj->setPosition({10, 1.06f, -10});
    frames(3);
    EXPECT_FALSE(dispenser->Player);
    EXPECT_FALSE(dispenser->Timer->IsTimerRunning);
}

TEST(Dispensers, AtTheDefaultTimeAnItemComesEvery91FramesFromTheFrameThePlayerSteppedIn) {
    // A 1.5 s run ends on its 90th frame of 1/60 s; the dispenser sees the flag at its next step,
    // hands out and starts again there. The entry comes in a physics step, whose time trails the
    // frame's by a different share at each of six frames: none may make the first item late.
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE(testing::Message() << "entering " << phase << " frames later");
        DispenserWard w;
        Manager_Hotspot& d = w.makeDispenser("Pills", kDispenserAt, T::PILL);
        w.frames(1 + phase);
        w.engine.prefs.setInt(keys::GameInfoTutorial, keys::kTutorialFinished);
        w.engine.prefs.setFloat(keys::PlayerBufferSpeed, 1.5f);
        w.game->P_Hand_ITEM_LIMIT = 4;
        Ward::standIn(*w.playerObj, d);
        std::uint64_t entered = 0;
        std::vector<std::uint64_t> handedOut;  // frames after the entering one
        // Ends at the fourth item; 400 frames cover the expected 364 and keep a stuck dispenser
        // from looping forever.
        for (int i = 0; i < 400 && handedOut.size() < 4; ++i) {
            const std::size_t held = w.player->listTreatments.size();
            w.frames(1);
            // Zero means not entered yet, which is unambiguous because frames have run before this
            // loop.
            if (entered == 0 && d.Timer->IsTimerRunning) entered = w.engine.time.frameCount;
            if (w.player->listTreatments.size() > held) handedOut.push_back(w.engine.time.frameCount - entered);
        }
        ASSERT_NE(entered, 0u) << "the player's entry never started the ring";
        // 90 frames of ring and one to notice it make 91, and the next run starts on that frame:
        // 91 + 91 = 182, then 273 and 364.
        EXPECT_EQ(handedOut, (std::vector<std::uint64_t>{91, 182, 273, 364}));
    }
}

TEST(HotspotFields, APadAndADispenserReadFromALevelAndShowInTheDumpByTheirNames) {
    wr::test::TestWorld w;
    app::registerAllTypes(w.registry, w.engine.ui);
    const std::string error = w.load(R"({ "layers": ["Default", "Hotspot"],
      "objects": [
        { "name": "Planes", "components": { "Manager_Planes": {} } },
        { "name": "Pad", "layer": "Hotspot", "components": { "Manager_Hotspot": {
            "currentHotspotType": "UPGRADE", "upgradeType": "AREA", "hotspotPrice": 250, "CURENT_ID": 4,
            "ManagerPlanes": "Planes", "UITextHotspotPrice": "Pad/Price", "UIHover": "Pad/Price" } },
          "children": [ { "name": "Price", "components": { "Label": { "text": "250" } } } ] },
        { "name": "Syrups", "components": { "Timer": { "fillImage": "Syrups/Ring" },
            "Manager_Hotspot": { "treatmentType": "SYRUP", "Timer": "Syrups" } },
          "children": [ { "name": "Ring", "components": { "Image": {} } } ] },
        { "name": "Helper", "components": { "Controller_AI_Helper": {
            "currentHelperStatus": "WAITING", "carryParent": "Helper", "customerMovePlace": "Pad" } } }
      ] })");
    ASSERT_EQ(error, "");
    const auto& pad = *w.find("Pad")->getComponent<Manager_Hotspot>();
    EXPECT_EQ(pad.upgradeType, EUpgradeType::AREA);
    // The level names only the object; the typed field finds the component on it.
    EXPECT_EQ(pad.ManagerPlanes.object(), w.find("Planes"));
    const auto& syrups = *w.find("Syrups")->getComponent<Manager_Hotspot>();
    EXPECT_EQ(syrups.currentHotspotType, EHotspotType::TREATMENT);
    EXPECT_EQ(syrups.treatmentType, T::SYRUP);
    EXPECT_EQ(syrups.Timer.get(), w.find("Syrups")->getComponent<Timer>());
    const auto& helper = *w.find("Helper")->getComponent<Controller_AI_Helper>();
    EXPECT_EQ(helper.currentHelperStatus, EHelperStatus::WAITING);
    EXPECT_EQ(helper.customerMovePlace.get(), w.find("Pad"));

    const OrderedJson dump = stateDump(w.engine, w.registry);
    const OrderedJson* fields = nullptr;
    for (const auto& o : dump["objects"])
        if (o["path"] == "Pad") fields = &o["components"]["Manager_Hotspot"];
    ASSERT_TRUE(fields);
    // Enums are written by name and references by the object they point to, so the dump can be
    // compared with the level text.
    EXPECT_EQ((*fields)["currentHotspotType"], "UPGRADE");
    EXPECT_EQ((*fields)["ManagerPlanes"], "Planes");
    EXPECT_EQ((*fields)["upgradeType"], "AREA");
    EXPECT_EQ((*fields)["Wait_Time"], 1.0f);
}

}  // namespace
}  // namespace wr::game
