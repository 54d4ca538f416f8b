// The tutorial's four advancing sites with the camera in the ward: each moves the step on only
// from its own value, and only then swings the camera to the step just stored.
#include <gtest/gtest.h>

#include <functional>

#include "game/presentation/camera_ward.h"
#include "game/support/cash_desk.h"

namespace wr::game {
namespace {

using S = ECustomerStatus;
using T = ETreatmentType;
using test::CameraWard;

// One way of moving the tutorial on. `act` sets it off, `expected` is the sole stored step it may
// advance from, and `wait` places the two reads of the step around the moment of change.
struct Site {
    const char* name;
    int expected;
    double wait;  // seconds from the act to the read of the step
    std::function<void(CameraWard&, test::CashDesk&)> act;
};

// Returns as soon as the patient is in RESTORATION, at most 6 frames later, so the 3 s wait is
// counted from the seating and not from the move. A failed ASSERT leaves this helper only; the
// calling test carries on.
void seatFirstPatient(CameraWard& cw, test::CashDesk&) {
    test::Ward& w = cw.w;
    w.moveInto(*w.patient(0), *w.bed("Bed_A"));
    ASSERT_TRUE(w.until([&] { return w.patient(0)->currentCustomerStatus == S::RESTORATION; }, 0.1));
}

void takePill(CameraWard& cw, test::CashDesk&) { cw.w.player->PickTreatment(cw.w.item(T::PILL)); }

void treatPatient(CameraWard& cw, test::CashDesk&) {
    test::Ward& w = cw.w;
    w.player->listTreatments.emplace_back(&w.item(T::PILL));  // in hand without a pick's own advance
    // The need is set by hand to match the pill, as this patient was never put on a bed.
    w.patient(0)->customerNeededTreatmentType = T::PILL;
    w.player->GiveMedicine(*w.patient(0));
}

// Only moves the player; the zone notices in a later frame, which the 0.1 s run after the act
// leaves room for.
void enterDeskZone(CameraWard& cw, test::CashDesk& d) { cw.w.playerObj->setPosition(d.zone->position()); }

TEST(TutorialSites, EachAdvancesOnlyFromItsStepAndThenSwingsTheCamera) {
    const Site sites[] = {{"bed", 0, 3.0, seatFirstPatient},
                          {"pick", 1, 0.3, takePill},
                          {"treatment", 2, 2.5, treatPatient},
                          {"desk zone", 3, 0.0, enterDeskZone}};
    for (const Site& site : sites) {
        for (int stored = 0; stored <= 4; ++stored) {
            SCOPED_TRACE(std::string(site.name) + " at step " + std::to_string(stored));
            // A fresh ward for each of the 20 pairs of site and step, so no pending wait or camera
            // change leaks into the next pair.
            CameraWard cw(stored);
            test::CashDesk desk = test::addCashDesk(cw.w);
            cw.w.frames(2);
            const ObjectRef before = cw.follow->target;
            const float speedBefore = cw.follow->smoothSpeed;
            site.act(cw, desk);
            // Stops 0.05 s short of the change: the bed's 3.0 s becomes 2.95 s, or 177 frames, and
            // the 6 frames below end at 3.05 s. The desk zone's 0.0 would go negative and is held
            // at 0.
            cw.w.seconds(site.wait - 0.05 > 0 ? site.wait - 0.05 : 0);
            if (site.wait > 0) { EXPECT_EQ(cw.step(), stored) << "not before the wait"; }
            cw.w.seconds(0.1);
            const bool advances = stored == site.expected;
            EXPECT_EQ(cw.step(), advances ? stored + 1 : stored);
            if (!advances) {
                EXPECT_EQ(cw.follow->target, before) << "a site that does not advance leaves the camera alone";
                EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, speedBefore);
            } else if (stored + 1 < keys::kTutorialFinished) {
                // The marker must be that of the new step, not of the one just left.
                EXPECT_TRUE(cw.followsMarker(stored + 1));
                EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, 0.03f);
            } else {
                // The last advance ends the tutorial, so the camera gets its faster speed back,
                // and the item limit, arrow and remove button change with it.
                EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, 0.5f);
                EXPECT_EQ(cw.w.game->P_Hand_ITEM_LIMIT, 3);
                EXPECT_FALSE(cw.arrow->activeSelf());
                EXPECT_TRUE(cw.removeButton->activeSelf());
            }
        }
    }
}

// The first seating's wait ends at about 3 s and the second's would end at about 4 s. The step is
// read between the two and again after both, and must be 1 each time.
TEST(TutorialSites, ASecondSeatingWithinThreeSecondsAdvancesNothing) {
    CameraWard cw(0);
    test::Ward& w = cw.w;
    // This frame lets the spawner make its own first patient, so the one spawned next is patient
    // 1.
    w.frames(1);
    w.customers->SpawnCustomer();
    w.frames(1);
    w.moveInto(*w.patient(0), *w.bed("Bed_A"));
    w.seconds(1.0);
    w.moveInto(*w.patient(1), *w.bed("Bed_B"));
    ASSERT_TRUE(w.until([&] { return w.patient(1)->currentCustomerStatus == S::RESTORATION; }, 0.1));
    w.seconds(2.1);
    EXPECT_EQ(cw.step(), 1);
    EXPECT_TRUE(cw.followsMarker(1));
    cw.follow->smoothSpeed = 0.25f;  // a second swing would set its slow speed again
    w.seconds(1.0);
    EXPECT_EQ(cw.step(), 1);
    EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, 0.25f);
    EXPECT_TRUE(cw.followsMarker(1));
}

}  // namespace
}  // namespace wr::game
