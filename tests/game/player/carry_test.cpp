/*
 * Runs a small ward and checks what the player's hands hold: how items and patients stack, what
 * handing over, emptying and dropping do to the stack, and which of these steps move the tutorial
 * on. The tests act through PickTreatment, GiveMedicine, PickCustomer and DropToBed, then read
 * back list sizes, local heights, parents and animator flags. Items and patients have separate
 * columns with their own next height, which has to follow whatever is taken out.
 */
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "game/support/ward.h"
#include "support/held.h"

namespace wr::game {
namespace {

using test::Ward;
using S = ECustomerStatus;
using T = ETreatmentType;

// Local y of the held items in list order, so the first entry is the bottom of the column.
std::vector<float> heights(const Controller_Player& p) {
    std::vector<float> out;
    for (const auto& t : p.listTreatments) out.push_back(t->object().localPosition().y);
    return out;
}

// A size mismatch ends this helper before it indexes past either list, but the calling test
// carries on.
void expectHeights(const Controller_Player& p, const std::vector<float>& want) {
    const std::vector<float> got = heights(p);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
}

// Inherits the ward, so its player, carry point and patients read as plain names. gtest builds a
// new fixture for each test, so no stack is left over from another.
struct Carry : ::testing::Test, Ward {
    Carry() {
        game->P_Hand_ITEM_LIMIT = 3;
        frames(2);
    }
    // Overwrites the first patient's need, so the test decides whether a held item matches. The
    // ward must already have a patient, as the pointer is not checked.
    Controller_Customer& patientNeeding(T need) {
        Controller_Customer& p = *patient(0);
        p.customerNeededTreatmentType = need;
        return p;
    }
};

// Items sit 0.45 apart from -0.8: -0.8, -0.35, 0.1. The fourth pick meets the limit of 3 and takes
// no place.
TEST_F(Carry, ItemsStackUpToTheLimitAndAFurtherOneStaysWhereItIs) {
    for (int i = 0; i < 4; ++i) player->PickTreatment(item(T::PILL));
    expectHeights(*player, {-0.8f, -0.35f, 0.1f});
    EXPECT_EQ(player->listTreatments[0]->object().parent(), carry);
    EXPECT_EQ(carry->children().size(), 3u);
    EXPECT_TRUE(playerAnim->GetBool("IsCarrying"));
}

TEST_F(Carry, HandingOverTakesTheFirstMatchFromTheBottomAndTheColumnClosesItsGap) {
    player->PickTreatment(item(T::PILL));
    player->PickTreatment(item(T::SYRUP));
    player->PickTreatment(item(T::PILL));
    // Taken before the hand-over, because the list drops its entry then; no frame runs before the
    // pointer is read again.
    Controller_Treatment* bottom = player->listTreatments[0].get();
    player->GiveMedicine(patientNeeding(T::PILL));
    EXPECT_TRUE(bottom->object().isPendingDestroy());
    ASSERT_EQ(player->listTreatments.size(), 2u);
    // Syrup at the bottom proves that the lower of the two pills went. Had the upper one gone, a
    // pill would still be here.
    EXPECT_TRUE(player->listTreatments[0]->Suits(T::SYRUP));
    expectHeights(*player, {-0.8f, -0.35f});
    // The next free height follows the count: -0.8 + 2 * 0.45 = 0.1.
    EXPECT_NEAR(player->currentTreatmentY(), 0.1f, 1e-5f);
    EXPECT_EQ(patient(0)->currentCustomerStatus, S::WAIT_2);
}

TEST_F(Carry, NoMatchingItemChangesNothing) {
    player->PickTreatment(item(T::PILL));
    player->PickTreatment(item(T::PILL));
    player->GiveMedicine(patientNeeding(T::SYRUP));
    expectHeights(*player, {-0.8f, -0.35f});
    EXPECT_FALSE(patient(0)->IS_OneTime);
}

TEST_F(Carry, HandingOverTheLastItemEndsCarrying) {
    player->PickTreatment(item(T::PILL));
    player->GiveMedicine(patientNeeding(T::PILL));
    EXPECT_TRUE(player->listTreatments.empty());
    EXPECT_FALSE(playerAnim->GetBool("IsCarrying"));
}

TEST_F(Carry, EmptyingTheHandsDestroysEveryItemAndTheNextStartsAtTheBottom) {
    // The objects are noted while picking, since the list is empty after the clear.
    std::vector<GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        player->PickTreatment(item(T::PILL));
        items.push_back(&player->listTreatments.back()->object());
    }
    player->ClearPlayerHands();
    for (GameObject* o : items) EXPECT_TRUE(o->isPendingDestroy());
    EXPECT_FALSE(playerAnim->GetBool("IsCarrying"));
    player->PickTreatment(item(T::SYRUP));
    // A next height that was not reset would put this item at -0.8 + 3 * 0.45 = 0.55.
    expectHeights(*player, {-0.8f});
}

TEST_F(Carry, TakingAnItemWhileCarryingPatientsSetsThemDownWalkingOnTheDropPoint) {
    customers->SpawnCustomer();
    frames(1);
    player->PickCustomer(*patient(0));
    player->PickCustomer(*patient(1));
    EXPECT_EQ(patient(1)->currentCustomerStatus, S::PICKED);
    // Patients stack 0.4 apart from -0.2, so the second lies at 0.2, turned by 90 degrees.
    EXPECT_NEAR(patient(1)->object().localPosition().y, 0.2f, 1e-5f);
    EXPECT_NEAR(patient(1)->object().localEulerAngles().y, 90.0f, 1e-3f);
    // The pick itself sets the patients down; the item then starts its own column at -0.8.
    player->PickTreatment(item(T::PILL));
    for (int i = 0; i < 2; ++i) {
        const wr::test::Held<Controller_Customer> p{patient(i), "patient"};
        EXPECT_EQ(p->currentCustomerStatus, S::WALKING_TO_WAITING_PLACE) << i;
        EXPECT_TRUE(approxEqual(p->object().position(), drop->position())) << i;
        EXPECT_EQ(p->object().parent(), ground);
        EXPECT_TRUE(p->animator->GetBool("IsWalking"));
        EXPECT_FALSE(p->animator->GetBool("IsPicked"));
    }
    EXPECT_TRUE(player->listCustomers.empty());
    expectHeights(*player, {-0.8f});
}

TEST_F(Carry, DroppingTheTopPatientOntoABedLeavesTheOtherAndLowersTheNextHeight) {
    customers->SpawnCustomer();
    frames(1);
    player->PickCustomer(*patient(0));
    player->PickCustomer(*patient(1));
    ASSERT_EQ(player->LastCustomer(), patient(1));
    Controller_HospitalBed* a = bed("Bed_A");
    player->DropToBed(*player->LastCustomer(), *a);
    EXPECT_EQ(patient(1)->currentCustomerStatus, S::RESTORATION);
    EXPECT_EQ(patient(1)->hospitalBed.get(), a);
    EXPECT_TRUE(a->isBedFull);
    EXPECT_TRUE(a->ImageTreatment->object().activeSelf());
    EXPECT_NEAR(patient(0)->object().localPosition().y, -0.2f, 1e-5f);
    // The freed place is the next one again, while the remaining patient keeps -0.2 and keeps the
    // carrying flag on.
    EXPECT_NEAR(player->currentCustomerY(), 0.2f, 1e-5f);
    EXPECT_TRUE(playerAnim->GetBool("IsCarrying"));
}

TEST_F(Carry, TheTutorialLimitOfOneRefusesASecondItem) {
    game->P_Hand_ITEM_LIMIT = 1;
    player->PickTreatment(item(T::PILL));
    Controller_Treatment& second = item(T::PILL);
    player->PickTreatment(second);
    EXPECT_EQ(player->listTreatments.size(), 1u);
    EXPECT_EQ(second.object().parent(), nullptr);
}

// Each routine reads the step when its wait ends: a pick at 1 then a treatment ends at 3.
TEST_F(Carry, PickAndTreatmentAdvanceTheTutorialOnlyFromTheirOwnSteps) {
    // wait is the time in seconds around which the step is sampled, and after is the step expected
    // once it has passed. In the last case the pick moves 1 to 2 early, so the treatment finds 2
    // when its own wait ends and makes it 3.
    struct Case { int step; bool treat; double wait; int after; };
    for (const Case c : {Case{1, false, 0.3, 2}, Case{3, false, 0.5, 3}, Case{2, true, 2.5, 3},
                         Case{1, true, 3.0, 3}}) {
        // A ward of its own for each case, so that stored steps and running waits do not carry
        // over.
        Ward w;
        w.game->P_Hand_ITEM_LIMIT = 3;
        w.frames(2);
        w.engine.prefs.setInt("GAME_INFO_TUTORIAL", c.step);
        w.player->PickTreatment(w.item(T::PILL));
        if (c.treat) {
            w.patient(0)->customerNeededTreatmentType = T::PILL;
            w.player->GiveMedicine(*w.patient(0));
        }
        // Sampled 0.05 s either side of the wait: for 0.3 s that is at 0.25 s and 0.35 s.
        w.seconds(c.wait - 0.05);
        const int early = w.engine.prefs.getInt("GAME_INFO_TUTORIAL");
        w.seconds(0.1);
        EXPECT_EQ(w.engine.prefs.getInt("GAME_INFO_TUTORIAL"), c.after) << c.step << " treat " << c.treat;
        // Left out for treatments, where the pick before them may already have moved the step.
        if (c.after != c.step && !c.treat) {
            EXPECT_EQ(early, c.step) << "not before the wait";
        }
    }
}

// Needs no level: registering the types is enough to make the name known to the UI.
TEST(CarryBinding, TheRemoveItemsButtonCanBeBoundToClearPlayerHands) {
    Engine engine;
    ComponentRegistry registry;
    app::registerAllTypes(registry, engine.ui);
    EXPECT_TRUE(engine.ui.knows("Controller_Player.ClearPlayerHands"));
}

}  // namespace
}  // namespace wr::game
