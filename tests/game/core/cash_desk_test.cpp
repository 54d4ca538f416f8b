/*
 * Follows money from a paying patient to the player's currency: a staffed desk turns a waiting
 * patient's payment into piles on its slots, a pile flies to a player who is near enough, and a
 * touch pays it out at the pace the desk sets. The tests build a small ward, add a desk to it,
 * place the player directly instead of walking, and step frames until the expected state appears
 * or the time given runs out. Desk, piles and manager share the currency, the slot index CASH_ID
 * and the collection clock, so many checks read all of them after one action.
 */
#include <gtest/gtest.h>

#include "game/support/cash_desk.h"
#include "support/held.h"

namespace wr::game {
namespace {

using test::CashDesk;
using test::CashDeskOptions;
using test::Ward;
using S = ECustomerStatus;

// Clear of the desk's zone, at floor height: moving the player here must unstaff a desk that has
// no hired cashier.
const Vec3 kFarAway{10, Controller_Player::kFloorHeight, -10};

// A pile counts as touched once its visible part is hidden or it is already gone.
bool touched(const Ref<Misc_Money>& pile) { return !pile || !Ward::shown(pile->Child_Obj); }

// The first patient, already at the cash place and waiting for the desk to take its money.
Controller_Customer& waitingAtCash(Ward& w) {
    // Dereferenced without a check, so the first patient must already exist. Only the status
    // changes: the walk, the seat and the treatment are skipped.
    Controller_Customer& p = *w.patient(0);
    p.currentCustomerStatus = S::WAIT_CASHIER;
    return p;
}

// CASH_ID rises with each pile but stops at the last slot's index, 3, so the fourth, fifth and
// sixth piles share that slot. Payouts bring it back to 0.
TEST(CashDesk, SixPilesOnFourSlotsStackOnTheLastAndPayOutBackDownToTheFirst) {
    Ward w;
    CashDesk d = test::addCashDesk(w);
    w.frames(1);
    for (int i = 0; i < 6; ++i) d.desk->ADD_Cash_Bundle();
    EXPECT_EQ(d.desk->CASH_ID, 3);
    const std::vector<Misc_Money*> ps = test::piles(w);
    ASSERT_EQ(ps.size(), 6u);
    // Slot index for each pile in creation order, which test::piles is relied on to keep.
    const int slotOf[] = {0, 1, 2, 3, 3, 3};
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const GameObject& slot = *d.slots[slotOf[i]];
        EXPECT_TRUE(approxEqual(ps[i]->object().position(), slot.position())) << "pile " << i + 1;
        EXPECT_NEAR(ps[i]->object().eulerAngles().y, slot.eulerAngles().y, 1e-3f) << "pile " << i + 1;
        // A pile copies the slot's place and heading but is not its child, so it does not depend
        // on the slot or the desk to stay in the scene.
        EXPECT_EQ(ps[i]->object().parent(), nullptr);
    }
    EXPECT_TRUE(d.animsOn().empty());

    const int before = w.game->Currency;
    std::vector<int> cameOn;  // animation objects in the order they were switched on
    w.playerObj->setPosition(d.slots[2]->position());
    ASSERT_TRUE(w.until([&] {
        // animsOn() tells which are on now, not when they came on, so each index is noted the
        // first time it is seen. The order 2, 1, 0 shows the desk emptying downwards; index 3 is
        // not expected, though that slot held three piles.
        for (int i : d.animsOn())
            if (std::find(cameOn.begin(), cameOn.end(), i) == cameOn.end()) cameOn.push_back(i);
        return test::piles(w).empty();
    }, 5));
    w.frames(1);
    EXPECT_EQ(cameOn, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(d.animsOn(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(d.desk->CASH_ID, 0);
    EXPECT_EQ(w.game->Currency, before + 6 * 25);
}

// With a single slot all ten piles lie in one spot, so one step by the player touches them all.
// The touch hides them together, while the money follows one pile at a time.
TEST(CashDesk, TenPilesTouchedTogetherBecomeMoneyOneAtATime) {
    Ward w;
    CashDesk d = test::addCashDesk(w, CashDeskOptions{.slots = 1});
    w.engine.prefs.setFloat("VIBRATION", 1.0f);
    w.frames(1);
    for (int i = 0; i < 10; ++i) d.desk->ADD_Cash_Bundle();
    // Longer than the half second a fresh pile waits, so that wait plays no part in the timings
    // below.
    w.seconds(0.6);
    // Piles are destroyed as they pay out. A Ref turns empty then, which touched() relies on; a
    // raw pointer would dangle.
    std::vector<Ref<Misc_Money>> ps;
    for (Misc_Money* m : test::piles(w)) ps.emplace_back(m);
    ASSERT_EQ(ps.size(), 10u);
    ASSERT_FALSE(std::any_of(ps.begin(), ps.end(), touched));

    w.playerObj->setPosition(d.slots[0]->position());
    ASSERT_TRUE(w.until([&] { return touched(ps[0]); }, 0.2));
    EXPECT_TRUE(std::all_of(ps.begin(), ps.end(), touched)) << "every pile is touched in the same frame";

    // State at one change of currency: the gain, the desk's collection clock, and the running
    // totals of haptic pulses and bursts.
    struct Payout { int money; float at; int pulses; int bursts; };
    std::vector<Payout> payouts;
    // The starting currency, not the current one, so a payout made in the very frame of the touch
    // is still recorded by the first note().
    int seen = 50;
    // Called once a frame, it sees the sum of that frame's payouts: two piles paid together would
    // give one entry of 50 and fail the check for 25.
    auto note = [&] {
        if (w.game->Currency == seen) return;
        payouts.push_back({w.game->Currency - seen, d.desk->collect_deley,
                           w.engine.services.haptics.successCount, d.burst->playCount});
        seen = w.game->Currency;
    };
    note();
    // note() runs before the test for emptiness, or the payout that removes the last pile would be
    // lost.
    ASSERT_TRUE(w.until([&] { note(); return test::piles(w).empty(); }, 3));
    ASSERT_EQ(payouts.size(), 10u);
    for (std::size_t i = 0; i < payouts.size(); ++i) {
        EXPECT_EQ(payouts[i].money, 25) << "one pile per frame at most, payout " << i;
        EXPECT_EQ(payouts[i].pulses, static_cast<int>(i) + 1);
        EXPECT_EQ(payouts[i].bursts, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GT(payouts[i].at - payouts[i - 1].at, 0.06f) << "payout " << i;
        }
    }
    // Ten payouts have nine gaps of more than 0.06 s each: 9 * 0.06 = 0.54.
    EXPECT_GT(payouts.back().at - payouts.front().at, 0.54f);
    // The 50 at the start plus 10 * 25. The stored total must match, while the two counters below
    // leave the starting money out.
    EXPECT_EQ(w.game->Currency, 300);
    EXPECT_EQ(w.engine.prefs.getInt("TOTAL_GAME_MONEY"), 300);
    EXPECT_EQ(w.game->PilesCollected, 10);
    EXPECT_EQ(w.game->MoneyCollected, 250);
}

// The limit is exclusive: at exactly 4.0 the pile stays, at 3.9 it moves.
TEST(CashDesk, OnlyAPileNearerThanFourUnitsFlies) {
    struct Case { float distance; bool flies; };
    for (const Case c : {Case{4.0f, false}, Case{3.9f, true}}) {
        Ward w;
        CashDesk d = test::addCashDesk(w);
        w.frames(1);
        d.desk->ADD_Cash_Bundle();
        w.seconds(0.6);
        const Ref<Misc_Money> pile(test::piles(w).at(0));
        // The pile must be ready to fly before the player is moved, so that distance alone decides
        // the outcome.
        ASSERT_TRUE(pile->_IS_Collect);
        const Vec3 start = pile->object().position();
        w.playerObj->setPosition(start + Vec3{c.distance, 0, 0});
        w.frames(1);
        ASSERT_TRUE(pile) << c.distance;
        if (c.flies) {
            // A 60th of a second covers a tenth of the way.
            EXPECT_NEAR(distance(pile->object().position(), start), 0.39f, 1e-3f) << c.distance;
        } else {
            // Another half second shows that the pile really stays, and is not just a frame late.
            w.frames(30);
            ASSERT_TRUE(pile) << c.distance;
            EXPECT_EQ(distance(pile->object().position(), start), 0.0f) << c.distance;
        }
    }
}

// Two ways to collect with different timing: flying to a near player waits until the pile is half
// a second old, a direct touch does not.
TEST(CashDesk, AFreshPileWaitsHalfASecondToFlyButIsTakenWhenTouchedAtOnce) {
    {
        Ward w;
        CashDesk d = test::addCashDesk(w);
        // A long run before the pile is made proves that the half second counts from the pile's
        // creation, not from the start of the scene.
        w.seconds(10);
        d.desk->ADD_Cash_Bundle();
        const double made = w.engine.time.frameTime;
        const Ref<Misc_Money> pile(test::piles(w).at(0));
        const Vec3 start = pile->object().position();
        // Two units is inside the flying range of four but too far to touch, so any movement must
        // come from flight.
        w.playerObj->setPosition(start + Vec3{2, 0, 0});
        ASSERT_TRUE(w.until([&] { return !pile || distance(pile->object().position(), start) > 0.0f; }, 1));
        ASSERT_TRUE(pile) << "taken before it flew";
        EXPECT_GE(w.engine.time.frameTime, made + 0.5);
    }
    {
        Ward w;
        CashDesk d = test::addCashDesk(w);
        w.frames(6);  // past the first 0.06 s of the scene
        d.desk->ADD_Cash_Bundle();
        const double made = w.engine.time.frameTime;
        // Six frames are 0.1 s. With up to 0.2 s more for the payout, the pile is still younger
        // than half a second when it is taken.
        w.frames(6);
        w.playerObj->setPosition(d.slots[0]->position());
        ASSERT_TRUE(w.until([&] { return test::piles(w).empty(); }, 0.2));
        EXPECT_LT(w.engine.time.frameTime, made + 0.5);
        EXPECT_EQ(w.game->Currency, 75);
    }
}

TEST(CashierZone, StaffsTheDeskWhileThePlayerIsInItOrForGoodWithAHiredCashier) {
    struct Case { int hired; bool paysAfterLeaving; };
    // Both cases staff the desk on entry. They part when the player leaves: without a hire the
    // flag drops and the waiting patient is not charged.
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        Ward w;
        CashDesk d = test::addCashDesk(w);
        w.engine.prefs.setInt("BUY_CASHIER_HELP", c.hired);
        w.frames(1);
        w.playerObj->setPosition(d.zone->position());
        w.frames(3);
        EXPECT_TRUE(w.game->IS_Cashier) << c.hired;
        w.playerObj->setPosition(kFarAway);
        w.frames(3);
        EXPECT_EQ(w.game->IS_Cashier, c.paysAfterLeaving) << c.hired;

        Controller_Customer& p = waitingAtCash(w);
        w.seconds(1.5);  // past a cashier tick
        EXPECT_EQ(p.currentCustomerStatus == S::WALKING_TO_EXIT, c.paysAfterLeaving) << c.hired;
        EXPECT_EQ(test::piles(w).size(), c.paysAfterLeaving ? 1u : 0u) << c.hired;
        if (c.paysAfterLeaving) continue;
        w.playerObj->setPosition(d.zone->position());
        // The patient has been kept waiting, not lost. One full cashier tick is 1.2 s, so 1.3 s is
        // enough for it to be charged after the player returns.
        ASSERT_TRUE(w.until([&] { return p.currentCustomerStatus == S::WALKING_TO_EXIT; }, 1.3)) << "back at the desk";
        EXPECT_EQ(test::piles(w).size(), 1u);
    }
}

TEST(CashierZone, EnteringAtTheCashDeskStepEndsTheTutorialAndOnlyStaffsAtOthers) {
    struct Case { int step; int after; };
    // Only step 3 moves on, to 4. Steps before it must not be skipped by walking into the zone
    // early, and 4 stays as it is.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{4, 4}}) {
        Ward w;
        CashDesk d = test::addCashDesk(w);
        w.engine.prefs.setInt("GAME_INFO_TUTORIAL", c.step);
        // A patient's body in the zone is not the player.
        GameObject& stranger = w.scene.createObject("Stranger");
        // The layer is what tells the bodies apart: this one overlaps the zone just as the player
        // will, yet must neither staff the desk nor advance the tutorial.
        stranger.setLayer(w.layer("Customer"));
        stranger.setPosition(d.zone->position());
        auto& body = stranger.addComponent<Collider>("Collider");
        body.shape = ColliderShape::Sphere;
        body.isTrigger = true;
        w.scene.place(stranger);
        w.frames(3);
        EXPECT_FALSE(w.game->IS_Cashier) << c.step;
        EXPECT_EQ(w.engine.prefs.getInt("GAME_INFO_TUTORIAL"), c.step);

        w.playerObj->setPosition(d.zone->position());
        w.frames(3);
        EXPECT_TRUE(w.game->IS_Cashier) << c.step;
        EXPECT_EQ(w.engine.prefs.getInt("GAME_INFO_TUTORIAL"), c.after) << c.step;
    }
}

TEST(Payment, AVipLeavesTwoPilesOthersOne) {
    struct Case { bool vip; std::size_t piles; };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        Ward w;
        CashDesk d = test::addCashDesk(w);
        // Staffed by setting the flag, so the player stays out of the zone and the piles can be
        // counted before anyone collects them.
        w.game->IS_Cashier = true;
        w.frames(2);  // the first patient has had its first frame
        Controller_Customer& p = waitingAtCash(w);
        // Whether this object is shown decides the number of piles. A VIP pays with two piles of
        // 25, not one of 50, so two slots are used and CASH_ID ends at 2.
        p.Vip_Obj[0]->setActive(c.vip);
        w.frames(3);
        EXPECT_EQ(p.currentCustomerStatus, S::WALKING_TO_EXIT) << c.vip;
        EXPECT_EQ(test::piles(w).size(), c.piles) << c.vip;
        EXPECT_EQ(d.desk->CASH_ID, static_cast<int>(c.piles)) << c.vip;
        for (const Misc_Money* m : test::piles(w)) EXPECT_EQ(m->CurrencyValue, 25);
    }
}

// The whole chain without shortcuts in the patient's status: seat, treatment, walk to the desk,
// charge, pile, collection. Each wait is for the state the next step needs.
TEST(Payment, AHealedPatientPaysAtTheStaffedDeskAndThePlayerCollectsThePile) {
    Ward w;
    CashDesk d = test::addCashDesk(w);
    w.engine.prefs.setInt("GAME_INFO_TUTORIAL", 4);
    w.game->P_Hand_ITEM_LIMIT = 4;
    w.frames(1);
    const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
    ASSERT_NE(p, nullptr);
    Ref<Controller_Customer> ref(p);
    ASSERT_TRUE(w.until([&] { return p->_IS_SEAT_DONE; }, 15));
    w.player->PickTreatment(w.item(ETreatmentType::PILL));
    w.playerObj->setPosition(p->object().position() + Vec3{0.8f, 0, 0});
    ASSERT_TRUE(w.until([&] { return p->currentCustomerStatus == S::CASH_PAY; }, 3));

    w.playerObj->setPosition(d.zone->position());
    // The limit covers both the patient's walk to the desk and the wait for a cashier tick.
    ASSERT_TRUE(w.until([&] { return !test::piles(w).empty(); }, 20)) << "never paid";
    EXPECT_TRUE(w.game->IS_Cashier);
    EXPECT_EQ(p->currentCustomerStatus, S::WALKING_TO_EXIT);
    EXPECT_TRUE(approxEqual(test::piles(w)[0]->object().position(), d.slots[0]->position()));
    // Charging the patient only creates the pile. The currency stays at 50 until the pile is
    // collected.
    EXPECT_EQ(w.game->Currency, 50);

    // The player is not moved again: the pile has to fly from its slot to the zone where the
    // player stands.
    ASSERT_TRUE(w.until([&] { return test::piles(w).empty(); }, 3)) << "the pile never reached the player";
    EXPECT_EQ(w.game->Currency, 75);
    EXPECT_EQ(w.engine.prefs.getInt("TOTAL_GAME_MONEY"), 75);
    EXPECT_EQ(d.desk->CASH_ID, 0);
}

// A new desk takes over Instance as soon as it is placed. A desk that goes clears Instance only if
// it is still the current one, so removing the older desk must not unset the newer.
TEST(CashDesk, TheLastDeskMadeIsTheDeskUntilItGoes) {
    Ward w;
    CashDesk first = test::addCashDesk(w);
    GameObject& other = w.scene.createObject("OtherDesk");
    auto& second = other.addComponent<CASH_Bundle_POS>("CASH_Bundle_POS");
    w.scene.place(other);
    EXPECT_EQ(CASH_Bundle_POS::Instance, &second);
    w.scene.destroy(*first.object);
    w.frames(1);
    EXPECT_EQ(CASH_Bundle_POS::Instance, &second);
    w.scene.destroy(other);
    w.frames(1);
    EXPECT_EQ(CASH_Bundle_POS::Instance, nullptr);
}

// Each pile carries its own value, so losing the desk costs only the pacing: 50 + 2 * 25 = 100.
TEST(CashDesk, PilesLeftWithoutADeskAreStillPaidOut) {
    Ward w;
    CashDesk d = test::addCashDesk(w);
    w.frames(1);
    d.desk->ADD_Cash_Bundle();
    d.desk->ADD_Cash_Bundle();
    w.scene.destroy(*d.object);
    w.frames(1);
    ASSERT_EQ(CASH_Bundle_POS::Instance, nullptr);
    ASSERT_EQ(test::piles(w).size(), 2u);
    w.playerObj->setPosition(test::piles(w)[0]->object().position());
    ASSERT_TRUE(w.until([&] { return test::piles(w).empty(); }, 1));
    EXPECT_EQ(w.game->Currency, 100);
}

TEST(CashDesk, APileTouchedTwiceInOneStepPaysOnce) {
    // With no desk to pace them each touch collects at once, so both land in the same step.
    Ward w;
    CashDesk d = test::addCashDesk(w);
    w.frames(1);
    d.desk->ADD_Cash_Bundle();
    w.scene.destroy(*d.object);
    w.frames(1);
    ASSERT_EQ(CASH_Bundle_POS::Instance, nullptr);
    // A second collider on the player's layer, a reach the player carries: both touch the pile together.
    GameObject& reach = w.scene.createObject("Reach", w.playerObj);
    // The layer makes this collider count as the player for the pile; as a child of the player it
    // arrives in the same move.
    reach.setLayer(w.layer("Player"));
    auto& c = reach.addComponent<Collider>("Collider");
    c.shape = ColliderShape::Sphere;
    c.radius = 0.4f;
    c.isTrigger = true;
    w.scene.place(reach);
    const Ref<Misc_Money> pile(test::piles(w).at(0));
    w.playerObj->setPosition(pile->object().position());
    ASSERT_TRUE(w.until([&] { return !pile; }, 1));
    // One pile of 25 on top of 50. Counting the second touch as well would give 100, two piles and
    // two bursts.
    EXPECT_EQ(w.game->Currency, 75);
    EXPECT_EQ(w.engine.prefs.getInt("TOTAL_GAME_MONEY"), 75);
    EXPECT_EQ(w.game->PilesCollected, 1);
    EXPECT_EQ(d.burst->playCount, 1);
}

TEST(CashDesk, NoSlotsMeansNoPileAndAMissingTemplateIsReported) {
    Ward w;
    CashDesk d = test::addCashDesk(w);
    w.frames(1);
    w.game->PF_Money = {};
    d.desk->ADD_Cash_Bundle();
    EXPECT_TRUE(test::piles(w).empty());
    EXPECT_TRUE(w.engine.log.contains("no money pile template to copy: ''"));

    // The template is back, so in this half the empty slot list alone is what prevents a pile.
    // CASH_ID is set to 0 to show that the failed payment does not advance it.
    w.game->PF_Money = {"Money"};
    d.desk->All_CASH_Obj.clear();
    d.desk->CASH_ID = 0;
    d.desk->ADD_Cash_Bundle();
    EXPECT_TRUE(test::piles(w).empty());
    EXPECT_EQ(d.desk->CASH_ID, 0);
}

TEST(CashDesk, AFullLastSlotAddsPaymentsToItsTopPileAndEveryCoinIsPaidOut) {
    Ward w;
    CashDesk d = test::addCashDesk(w, CashDeskOptions{.slots = 3});
    d.desk->Heap_Layer_Height = 0.25f;
    d.desk->Heap_Max_Layers = 4;
    w.frames(1);
    constexpr int cap = CASH_Bundle_POS::kLastSlotPileCap;
    // The first two payments fill slots 0 and 1, the next cap payments make a pile each on slot 2,
    // and the last 25 find it full. The top pile then holds its own payment and those 25, which
    // makes 26.
    constexpr int payments = 2 + cap + 25;  // two on the first slots, then the last slot overflows
    for (int i = 0; i < payments; ++i) d.desk->ADD_Cash_Bundle();
    std::vector<Misc_Money*> ps = test::piles(w);
    ASSERT_EQ(ps.size(), static_cast<std::size_t>(2 + cap)) << "one object per payment up to the cap";
    EXPECT_EQ(d.desk->lastSlotPiles(), cap);
    int value = 0, held = 0;
    float highest = 0.0f;
    for (Misc_Money* m : ps) {
        value += m->CurrencyValue;
        held += m->Payments;
        // Height is read from the drawn child, since the pile itself stays at the slot where the
        // player can touch it. Four layers of 0.25 start at 0, so the highest is at 3 * 0.25 =
        // 0.75.
        highest = std::max(highest, m->Child_Obj->localPosition().y);
    }
    EXPECT_EQ(value, payments * 25);
    EXPECT_EQ(held, payments);
    EXPECT_EQ(ps.back()->Payments, 26) << "the payments past the cap went onto the top pile";
    EXPECT_NEAR(highest, 3 * 0.25f, 1e-5f) << "the heap is drawn no higher than its layers";
    EXPECT_TRUE(approxEqual(ps.back()->object().position(), d.slots[2]->position())) << "only the drawing rises";

    // A payment while the player empties the desk starts a new pile again.
    const int before = w.game->Currency;
    w.playerObj->setPosition(d.slots[1]->position());
    // Piles pay out one at a time, more than 0.06 s apart, so this limit has to grow if the cap
    // does.
    ASSERT_TRUE(w.until([&] { return test::piles(w).empty(); }, 30));
    d.desk->ADD_Cash_Bundle();
    ASSERT_TRUE(w.until([&] { return test::piles(w).empty(); }, 5));
    EXPECT_EQ(w.game->Currency, before + (payments + 1) * 25);
    EXPECT_EQ(w.game->MoneyCollected, (payments + 1) * 25);
    // Counts payments, not objects: the merged top pile alone adds 26.
    EXPECT_EQ(w.game->PilesCollected, payments + 1);
    EXPECT_EQ(w.engine.prefs.getInt("TOTAL_GAME_MONEY"), w.game->Currency);
}

}  // namespace
}  // namespace wr::game
