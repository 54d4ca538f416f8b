/*
 * Tests what the helper carries and how it hands items over: stacking up to its limit, treating a
 * patient on a match, counting misses and throwing everything away after the third. Most tests
 * call PickTreatment and GiveMedicine directly and check the result with no frame in between, so
 * what they see is the work of the call itself. The last test lets the simulation run and measures
 * when a seated patient makes its offers. In all the hand-over tests customerMovePlace matters,
 * because only a mismatch at the helper's current target counts as a miss.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/support/helper.h"

namespace wr::game {
namespace {

using test::HelperWard;
using T = ETreatmentType;
using H = EHelperStatus;
using S = ECustomerStatus;

// The tolerance absorbs float error from adding up the steps. A wrong count ends only this
// function, not the calling test, but it does keep the loop inside both vectors.
void expectHeights(const HelperWard& w, const std::vector<float>& want) {
    const std::vector<float> got = w.carriedHeights();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
}

TEST(HelperCarry, ItemsStackUpToTheHelpersLimitAndEmptyHandsStartAgainAtTheBottom) {
    HelperWard w;
    w.frames(1);
    w.game->AI_Helper_Hand_ITEM_LIMIT = 2;
    w.helper->PickTreatment(w.item(T::PILL));
    w.helper->PickTreatment(w.item(T::SYRUP));
    Controller_Treatment& refused = w.item(T::PILL);
    // Taken before the pick, so the check below can tell that the refused item was not moved.
    GameObject* refusedParent = refused.object().parent();
    w.helper->PickTreatment(refused);
    // Items sit 0.45 apart from -0.8 upwards: -0.8, then -0.35. The next free height is therefore
    // 0.1, and the refused pick must not have raised it.
    expectHeights(w, {-0.8f, -0.35f});
    EXPECT_NEAR(w.helper->currentTreatmentY(), 0.1f, 1e-5f);
    EXPECT_EQ(w.helper->listTreatments[1]->object().parent(), w.helper->carryParent.get());
    EXPECT_EQ(refused.object().parent(), refusedParent) << "a pick at the limit leaves the item where it is";
    EXPECT_TRUE(w.helperAnim->GetBool("IsCarrying"));
    // One sound for each item taken; the refused one is silent.
    EXPECT_EQ(w.collect->playCount, 2);

    w.helper->ClearHelperHands();
    EXPECT_TRUE(w.helper->listTreatments.empty());
    EXPECT_FALSE(w.helperAnim->GetBool("IsCarrying"));
    // Destruction is deferred: the list empties at once, but the objects leave the carry parent
    // only when a frame has run.
    w.frames(1);
    EXPECT_TRUE(w.helper->carryParent->children().empty()) << "thrown away";
    EXPECT_FALSE(refused.object().isPendingDestroy()) << "only what it carried";
    // Landing at -0.8 again proves that clearing the hands also resets the stacking height.
    w.helper->PickTreatment(w.item(T::SYRUP));
    expectHeights(w, {-0.8f});
}

TEST(HelperHandOver, AMatchTreatsThePatientMarksItsBedClosesTheColumnAndMovesOn) {
    struct Case {
        const char* what;
        bool secondBedFull;
        const char* goesTo;  // a bed, or null for the waiting place
        int goWaitLines;
    };
    const Case cases[] = {
        {"the only full bed: back to wait", false, nullptr, 1},
        {"another bed shows pills: on to it", true, "Bed_B", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelperWard w({}, {.patients = true});
        w.game->AI_Helper_Hand_ITEM_LIMIT = 3;
        Controller_Customer& p = w.seat(0, "Bed_A");
        ASSERT_EQ(p.currentCustomerStatus, S::RESTORATION);
        // Need and bed display are set to the same type, so patient and bed cannot disagree about
        // what is wanted.
        p.customerNeededTreatmentType = T::PILL;
        w.bed("Bed_A")->ShowCustomerTreatment(T::PILL);
        if (c.secondBedFull) {
            Controller_Customer& q = w.seat(1, "Bed_B");
            ASSERT_EQ(q.hospitalBed.get(), w.bed("Bed_B"));
            w.bed("Bed_B")->ShowCustomerTreatment(T::PILL);
        }
        // The syrup at the bottom makes the match the second item, so the test covers a search
        // through the list and a gap in the middle of the column.
        w.helper->PickTreatment(w.item(T::SYRUP));
        w.helper->PickTreatment(w.item(T::PILL));
        w.helper->PickTreatment(w.item(T::PILL));
        Controller_Treatment* firstPill = w.helper->listTreatments[1].get();
        w.helper->customerMovePlace = &w.bed("Bed_A")->object();
        w.helper->currentHelperStatus = H::WAITING;

        // Takes the pill at -0.35. The one above it drops from 0.1 into that place, and 0.1 is the
        // next free height again.
        w.helper->GiveMedicine(p);
        EXPECT_EQ(p.currentCustomerStatus, S::WAIT_2);
        EXPECT_TRUE(w.bed("Bed_A")->Helper_IS_Empty_Treat_Target);
        EXPECT_TRUE(firstPill->object().isPendingDestroy());
        // Must hold before the list is indexed below.
        ASSERT_EQ(w.helper->listTreatments.size(), 2u);
        EXPECT_TRUE(w.helper->listTreatments[0]->Suits(T::SYRUP));
        expectHeights(w, {-0.8f, -0.35f});
        EXPECT_NEAR(w.helper->currentTreatmentY(), 0.1f, 1e-5f);
        // A syrup and a pill are left, so a bed that shows pills is worth a visit; with no such
        // bed the helper goes back to wait.
        EXPECT_EQ(w.helper->customerMovePlace.get(), c.goesTo ? w.bedParent->child(c.goesTo) : w.waitPlace);
        // The status is the same in both cases, even when the target is Bed_B, so it cannot be
        // used to tell where the helper is heading.
        EXPECT_EQ(w.helper->currentHelperStatus, H::WALKING_TO_WAITING_PLACE);
        EXPECT_EQ(w.logCount("Go wait...._3"), c.goWaitLines);
    }
}

TEST(HelperHandOver, ThreeMissesInARowAtItsTargetThrowTheItemsAwayPassersByDoNotCountAndAMatchStartsAgain) {
    HelperWard w({}, {.patients = true});
    w.engine.prefs.setInt(keys::BuyWaxTreatment, 1);
    Controller_Customer& wantsSyrup = w.seat(0, "Bed_A");
    Controller_Customer& wantsPill = w.seat(1, "Bed_B");
    wantsSyrup.customerNeededTreatmentType = T::SYRUP;
    wantsPill.customerNeededTreatmentType = T::PILL;
    w.bed("Bed_A")->ShowCustomerTreatment(T::SYRUP);
    w.bed("Bed_B")->ShowCustomerTreatment(T::PILL);
    w.game->AI_Helper_Hand_ITEM_LIMIT = 3;
    // Three pills and no syrup make every offer to the patient in Bed_A a mismatch.
    for (int i = 0; i < 3; ++i) w.helper->PickTreatment(w.item(T::PILL));
    w.helper->customerMovePlace = &w.bed("Bed_A")->object();

    w.helper->GiveMedicine(wantsSyrup);
    EXPECT_EQ(w.helper->giveCountNotMatch(), 1);
    EXPECT_EQ(w.helper->listTreatments.size(), 3u);
    // A miss costs nothing yet: all three items stay at their heights.
    expectHeights(w, {-0.8f, -0.35f, 0.1f});
    EXPECT_EQ(w.helper->customerMovePlace.get(), &w.bed("Bed_B")->object()) << "to a bed that shows pills";
    w.helper->GiveMedicine(wantsSyrup);
    EXPECT_EQ(w.helper->giveCountNotMatch(), 1) << "passed on the way to Bed_B: not a hand-over";
    EXPECT_EQ(w.helper->customerMovePlace.get(), &w.bed("Bed_B")->object()) << "and the walk goes on";
    // A mismatch on the way still asks for the next move: heading back to wait with pills in
    // hand, the bed that shows pills is where it goes now.
    w.helper->customerMovePlace = w.waitPlace;
    w.helper->GiveMedicine(wantsSyrup);
    EXPECT_EQ(w.helper->giveCountNotMatch(), 1) << "not its target: not a miss";
    EXPECT_EQ(w.helper->customerMovePlace.get(), &w.bed("Bed_B")->object());
    // The last call sent the helper to Bed_B, so the target is put back; otherwise this mismatch
    // would not count either.
    w.helper->customerMovePlace = &w.bed("Bed_A")->object();
    w.helper->GiveMedicine(wantsSyrup);
    EXPECT_EQ(w.helper->giveCountNotMatch(), 2);
    w.helper->GiveMedicine(wantsPill);
    EXPECT_EQ(w.helper->giveCountNotMatch(), 0) << "a match starts the count again";
    // The match used one of the three pills.
    EXPECT_EQ(w.helper->listTreatments.size(), 2u);

    // Bed_B's patient is treated; pills are wanted nowhere now.
    const std::vector<Ref<Controller_Treatment>> carried = w.helper->listTreatments;
    for (int miss = 1; miss <= 2; ++miss) {
        // Set again for each round, so that the mismatch is one at the target whatever the
        // previous call chose.
        w.helper->customerMovePlace = &w.bed("Bed_A")->object();
        w.helper->GiveMedicine(wantsSyrup);
        EXPECT_EQ(w.helper->giveCountNotMatch(), miss);
        EXPECT_EQ(w.helper->listTreatments.size(), 2u);
    }
    w.helper->customerMovePlace = &w.bed("Bed_A")->object();
    w.helper->GiveMedicine(wantsSyrup);
    EXPECT_TRUE(w.helper->listTreatments.empty());
    for (const auto& item : carried) EXPECT_TRUE(item->object().isPendingDestroy());
    EXPECT_FALSE(w.helperAnim->GetBool("IsCarrying"));
    EXPECT_NEAR(w.helper->currentTreatmentY(), -0.8f, 1e-5f);
    // With empty hands it fetches what the first unserved full bed shows, and the count restarts.
    EXPECT_EQ(w.helper->customerMovePlace.get(), w.pos2);
    EXPECT_EQ(w.helper->currentTreatId(), 2);
    // The count reads 0 and not 3: throwing the items away starts it again.
    EXPECT_EQ(w.helper->giveCountNotMatch(), 0);
    EXPECT_EQ(wantsSyrup.currentCustomerStatus, S::RESTORATION);
}

TEST(HelperHandOver, ASeatedPatientOffersTheHelperAHandOverOnlyOnceSeatingIsDoneAndAtMostEveryTwoSeconds) {
    HelperWard w({}, {.patients = true});
    w.frames(1);
    Controller_Customer& p = *w.patient(0);
    w.moveInto(p, *w.bed("Bed_A"));
    ASSERT_TRUE(w.until([&] { return p.currentCustomerStatus == S::RESTORATION; }, 1));
    // Offers are timed from here, on the physics clock.
    const double seatedAt = w.engine.time.physicsTime;
    p.customerNeededTreatmentType = T::PILL;
    w.bed("Bed_A")->ShowCustomerTreatment(T::PILL);
    w.game->AI_Helper_Hand_ITEM_LIMIT = 2;
    // Two syrups for a patient who needs a pill: every offer is a miss, so a change in the miss
    // count marks an offer.
    w.helper->PickTreatment(w.item(T::SYRUP));
    w.helper->PickTreatment(w.item(T::SYRUP));
    w.helperAgent->speed = 0.0f;  // stays by the bed whatever it decides
    w.helper->object().setPosition(p.object().position() + Vec3{0.8f, 0, 0});
    // Without this target the offers would not count as misses and the loop below would see
    // nothing.
    w.helper->customerMovePlace = &w.bed("Bed_A")->object();  // came for this patient

    std::vector<double> offers;
    int seen = 0;
    w.until([&] {
        const int n = w.helper->giveCountNotMatch();
        // Any change counts, not just a rise: the count goes 0, 1, 2 and then back to 0 when the
        // third miss clears the hands, which gives three entries.
        if (n != seen) offers.push_back(w.engine.time.physicsTime - seatedAt);
        seen = n;
        return w.helper->listTreatments.empty();
    }, 8.0);
    ASSERT_EQ(offers.size(), 3u) << "the third miss throws the syrups away";
    // The small margin is for rounding in the summed clock; the upper bounds leave a tenth of a
    // second for the step in which the offer falls.
    EXPECT_GE(offers[0], 3.0 - 1e-9) << "not before the seating is done";
    EXPECT_LT(offers[0], 3.1);
    EXPECT_GE(offers[1] - offers[0], 2.0 - 1e-9);
    EXPECT_LT(offers[1] - offers[0], 2.1);
    EXPECT_GE(offers[2] - offers[1], 2.0 - 1e-9);
    EXPECT_LT(offers[2] - offers[1], 2.1);
    EXPECT_EQ(p.currentCustomerStatus, S::RESTORATION);
}

}  // namespace
}  // namespace wr::game
