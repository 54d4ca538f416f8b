/*
 * Follows one patient from its arrival to the exit, first with the cash desk unstaffed and then
 * staffed, and compares the complete list of statuses with the expected road. Statuses are sampled
 * inside the waiting loops, so each stage has to be waited for through a loop that also records.
 */
#include <gtest/gtest.h>

#include "game/support/ward.h"
#include "support/held.h"

namespace wr::game {
namespace {

using test::Ward;
using S = ECustomerStatus;

// Follows one patient frame by frame and keeps each status it passes through, once.
struct StatusTrail {
    std::vector<S> seen;
    void note(const Controller_Customer* p) {
        // Accepts null because the patient may be gone by the last sample. A status is added when
        // it differs from the previous one, so a return to an earlier status would show up as an
        // extra entry.
        if (p && (seen.empty() || seen.back() != p->currentCustomerStatus)) seen.push_back(p->currentCustomerStatus);
    }
};

// Hands the player a pill and stands it at the patient's bed.
void givePill(Ward& w, const Controller_Customer& p) {
    w.player->PickTreatment(w.item(ETreatmentType::PILL));
    w.playerObj->setPosition(p.object().position() + Vec3{0.8f, 0, 0});
}

TEST(PatientRoad, UnstaffedDeskPassesEveryStatusOfTheRoadInOrderAndNoOther) {
    Ward w;
    w.engine.prefs.setInt("GAME_INFO_TUTORIAL", 4);
    w.game->P_Hand_ITEM_LIMIT = 4;
    w.frames(1);
    const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
    ASSERT_NE(p, nullptr);
    GameObject* body = &p->object();
    // Turns empty when the patient is destroyed, which is how the end of the road is noticed.
    Ref<Controller_Customer> ref(p);
    StatusTrail trail;
    // Records before it tests the condition, so the status that ends a wait is in the trail too.
    auto watch = [&](const std::function<bool()>& done, double limit) {
        return w.until([&] { trail.note(ref.get()); return done(); }, limit);
    };
    w.game->IS_Cashier = false;
    ASSERT_TRUE(watch([&] { return p->currentCustomerStatus == S::RESTORATION; }, 15));
    EXPECT_EQ(p->hospitalBed.get(), w.bed("Bed_A"));
    ASSERT_TRUE(watch([&] { return p->_IS_SEAT_DONE; }, 4));
    givePill(w, *p);
    ASSERT_TRUE(watch([&] { return p->currentCustomerStatus == S::WAIT_2; }, 1));
    ASSERT_TRUE(watch([&] { return p->currentCustomerStatus == S::CASH_PAY; }, 2.1));
    EXPECT_FLOAT_EQ(p->navAgent->speed, 2.5f);
    // The freed Bed_A goes back in at the end, behind Bed_B.
    EXPECT_EQ(Ward::names(w.upgrades->ListEmptyHospitalBeds), (std::vector<std::string>{"Bed_B", "Bed_A"}));
    ASSERT_TRUE(watch([&] { return p->currentCustomerStatus == S::WAIT_CASHIER; }, 15));
    w.seconds(3);  // an unstaffed desk keeps it waiting
    trail.note(p);
    EXPECT_EQ(p->currentCustomerStatus, S::WAIT_CASHIER);
    EXPECT_FALSE(p->animator->GetBool("IsWalking"));
    w.game->IS_Cashier = true;
    ASSERT_TRUE(watch([&] { return p->currentCustomerStatus == S::WALKING_TO_EXIT; }, 1.3));
    EXPECT_FALSE(w.game->Customer_wait);
    // Asks the Ref and not p, because the patient ceases to exist during this wait.
    ASSERT_TRUE(watch([&] { return !ref; }, 20)) << "never left through the exit";
    (void)body;
    EXPECT_EQ(trail.seen, (std::vector<S>{S::WALKING_TO_WAITING_PLACE, S::RESTORATION, S::WAIT_2, S::CASH_PAY,
                                          S::WAIT_CASHIER, S::WALKING_TO_EXIT}));
}

// WAIT_CASHIER is absent from the expected list: with a cashier present the patient goes from
// CASH_PAY straight to leaving.
TEST(PatientRoad, StaffedDeskTakesThePaymentOnArrival) {
    Ward w;
    w.game->IS_Cashier = true;
    w.frames(1);
    const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
    Ref<Controller_Customer> ref(p);
    StatusTrail trail;
    ASSERT_TRUE(w.until([&] { trail.note(ref.get()); return p->_IS_SEAT_DONE; }, 15));
    givePill(w, *p);
    ASSERT_TRUE(w.until([&] { trail.note(ref.get()); return !ref; }, 40));
    EXPECT_EQ(trail.seen, (std::vector<S>{S::WALKING_TO_WAITING_PLACE, S::RESTORATION, S::WAIT_2, S::CASH_PAY,
                                          S::WALKING_TO_EXIT}));
}

}  // namespace
}  // namespace wr::game
