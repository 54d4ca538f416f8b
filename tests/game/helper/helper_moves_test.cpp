/*
 * Checks where the helper decides to go next, and how it waits and arrives. The decision tests
 * build a ward, run one frame, set the prefs, the full-bed list and the helper's place and hands,
 * then call Helper_Next_Movement_Check directly and read the destination it leaves behind. No
 * frame runs between that setup and the check, so the outcome comes from the one call. The later
 * tests let frames and physics steps run and watch the helper change state by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/helper.h"

namespace wr::game {
namespace {

using test::HelperWard;
using test::WardOptions;
using T = ETreatmentType;
using H = EHelperStatus;

// Three beds in a row, addressed as Bed_A to Bed_C; the third matters because empty hands look
// only at the first two full beds.
WardOptions threeBeds() {
    WardOptions o;
    o.beds = {{-6, 1.1f, 6}, {0, 1.1f, 6}, {6, 1.1f, 6}};
    return o;
}

/// What a full bed's sign shows.
enum class Sign { Pending, Pill, Syrup, TreatedPill };

struct FullBed {
    const char* name;
    Sign sign;
    bool served = false;  // the helper treated its patient
};

/// Lists the beds as full in order, with their signs and served flags.
void fillBeds(HelperWard& w, const std::vector<FullBed>& beds) {
    for (const FullBed& b : beds) {
        Controller_HospitalBed* bed = w.bed(b.name);
        bed->AddHospitalBedToFullList();
        // A treated bed first gets its pill picture like a waiting one, so that hiding it below
        // leaves an old picture that must not count as a demand. A Pending bed gets no picture at
        // all.
        if (b.sign == Sign::Pill || b.sign == Sign::TreatedPill) bed->ShowCustomerTreatment(T::PILL);
        if (b.sign == Sign::Syrup) bed->ShowCustomerTreatment(T::SYRUP);
        // A treated patient's sign is hidden and keeps its last picture.
        if (b.sign == Sign::TreatedPill) bed->ImageTreatment->object().setActive(false);
        bed->Helper_IS_Empty_Treat_Target = b.served;
    }
}

/// "W" the waiting place, "POS1" / "POS2" the fetching places, else a bed.
GameObject* place(const HelperWard& w, const std::string& name) {
    if (name == "W") return w.waitPlace;
    if (name == "POS1") return w.pos1;
    if (name == "POS2") return w.pos2;
    return w.bedParent->child(name);
}

/// Puts the helper, waiting, at `where` with `carried` in its hands.
void standAt(HelperWard& w, const std::string& where, const std::vector<T>& carried) {
    // Adds to what the helper already holds and does not empty its hands, so a repeated call with
    // an empty list keeps earlier items. The body is not moved: the assigned place tells the check
    // where the helper stands.
    for (T kind : carried) w.helper->PickTreatment(w.item(kind));
    w.helper->customerMovePlace = place(w, where);
    // An earlier check may have left it walking, so the status is put back for the next one.
    w.helper->currentHelperStatus = H::WAITING;
}

// Each row gives hands, place, full list and wax, and the destination expected. With pills at
// Bed_A, where Bed_A shows syrup and Bed_B pills, the check must pass over Bed_A and choose Bed_B;
// with pills at a dispenser it must go to W even though Bed_A wants pills.
TEST(HelperNextMove, ChoosesABedForItsItemsADispenserForEmptyHandsOrTheWaitingPlace) {
    struct Case {
        const char* what;
        std::vector<T> carried;
        const char* at;
        std::vector<FullBed> full;
        // The stored purchase flag that lets syrups be fetched: without it, a syrup bed sends
        // empty hands to POS1 with id 1.
        bool wax;
        const char* goesTo;  // null: stays waiting where it is
        int treatId;         // the fetching place chosen; 0: not looked at
    };
    const Case cases[] = {
        {"items at a waiting bed: the first bed showing its kind", {T::PILL}, "Bed_A",
         {{"Bed_A", Sign::Syrup}, {"Bed_B", Sign::Pill}}, false, "Bed_B", 0},
        {"items at a treated bed among others: another bed", {T::PILL}, "Bed_A",
         {{"Bed_A", Sign::TreatedPill, true}, {"Bed_C", Sign::Pill}}, false, "Bed_C", 0},
        {"items at the only full bed, treated: back to wait", {T::PILL}, "Bed_A",
         {{"Bed_A", Sign::TreatedPill, true}}, false, "W", 0},
        {"items at the waiting place with a full bed", {T::PILL}, "W",
         {{"Bed_A", Sign::Syrup}, {"Bed_C", Sign::Pill}}, false, "Bed_C", 0},
        {"items at the waiting place: a bed the player treated is passed over", {T::PILL}, "W",
         {{"Bed_A", Sign::TreatedPill}, {"Bed_B", Sign::Pill}}, false, "Bed_B", 0},
        {"items at the waiting place, no full bed", {T::PILL}, "W", {}, false, nullptr, 0},
        {"items at a dispenser: back to wait, though a bed is full", {T::PILL, T::PILL}, "POS1",
         {{"Bed_A", Sign::Pill}}, false, "W", 0},
        {"empty at the waiting place, no full bed", {}, "W", {}, true, nullptr, 0},
        {"empty, a pill bed", {}, "W", {{"Bed_A", Sign::Pill}}, true, "POS1", 1},
        {"empty, a syrup bed with the wax bought", {}, "W", {{"Bed_A", Sign::Syrup}}, true, "POS2", 2},
        {"empty, a syrup bed without the wax: pills", {}, "W", {{"Bed_A", Sign::Syrup}}, false, "POS1", 1},
        {"empty at a treated bed, no full bed: waits there", {}, "Bed_A", {}, true, nullptr, 0},
        {"empty at a treated bed, another bed full", {}, "Bed_A", {{"Bed_B", Sign::Syrup}}, true, "POS2", 2},
        {"empty at a dispenser: waits for it", {}, "POS1", {{"Bed_A", Sign::Pill}}, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelperWard w(threeBeds());
        w.frames(1);
        w.engine.prefs.setInt(keys::BuyWaxTreatment, c.wax ? 1 : 0);
        fillBeds(w, c.full);
        standAt(w, c.at, c.carried);
        w.helper->Helper_Next_Movement_Check();
        if (c.goesTo) {
            EXPECT_EQ(w.helper->customerMovePlace.get(), place(w, c.goesTo));
            // This status stands for a walk to a bed or a dispenser as well as to the waiting
            // place, so the destination is checked apart from it.
            EXPECT_EQ(w.helper->currentHelperStatus, H::WALKING_TO_WAITING_PLACE);
            EXPECT_TRUE(w.helperAnim->GetBool("IsRunning"));
        } else {
            EXPECT_EQ(w.helper->customerMovePlace.get(), place(w, c.at));
            EXPECT_EQ(w.helper->currentHelperStatus, H::WAITING);
        }
        if (c.treatId) {
            EXPECT_EQ(w.helper->currentTreatId(), c.treatId);
        }
    }
}

TEST(HelperNextMove, EmptyHandsFetchWhatTheFirstUnservedOfTheFirstTwoBedsShowsElseChanceChooses) {
    // One bit for each place, so the draws can be ORed together: seeing both gives 1 | 2 = 3, and
    // a single stray syrup draw turns an expected 1 into 3.
    enum Places { Pills = 1, Syrups = 2, Either = 3 };
    struct Case {
        const char* what;
        std::vector<FullBed> full;
        bool wax;
        int places;  // every fetching place chosen over many draws
    };
    const Case cases[] = {
        {"the first bed shows syrups", {{"Bed_A", Sign::Syrup}, {"Bed_B", Sign::Pill}}, true, Syrups},
        {"the first is served: the second decides", {{"Bed_A", Sign::Pill, true}, {"Bed_B", Sign::Syrup}}, true, Syrups},
        {"both first two served", {{"Bed_A", Sign::Pill, true}, {"Bed_B", Sign::Pill, true}, {"Bed_C", Sign::Pill}},
         true, Either},
        {"both first two served, no wax", {{"Bed_A", Sign::Pill, true}, {"Bed_B", Sign::Syrup, true}}, false, Pills},
        {"the sign not up yet", {{"Bed_A", Sign::Pending}}, true, Either},
        {"the player treated it: its old sign is down", {{"Bed_A", Sign::TreatedPill}}, true, Either},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelperWard w(threeBeds());
        w.frames(1);
        w.engine.prefs.setInt(keys::BuyWaxTreatment, c.wax ? 1 : 0);
        fillBeds(w, c.full);
        int places = 0;
        // A settled choice must repeat 40 times, while a chance choice must show both places. At
        // even odds, one place would stay unseen in about 2 of 2^40 runs.
        for (int i = 0; i < 40; ++i) {
            standAt(w, "W", {});
            w.helper->Helper_Next_Movement_Check();
            const GameObject* to = w.helper->customerMovePlace.get();
            // Has to stop the test, because the next line counts whatever is not pos1 as syrups.
            ASSERT_TRUE(to == w.pos1 || to == w.pos2);
            places |= to == w.pos1 ? Pills : Syrups;
            EXPECT_EQ(w.helper->currentTreatId(), to == w.pos1 ? 1 : 2);
        }
        EXPECT_EQ(places, c.places);
    }
}

TEST(HelperNextMove, ItemsGoToTheFirstUnservedBedShowingTheFetchedKindElseBackToTheBedChosenLast) {
    HelperWard w(threeBeds());
    w.frames(1);
    Controller_HospitalBed* b = w.bed("Bed_B");
    Controller_HospitalBed* c = w.bed("Bed_C");
    fillBeds(w, {{"Bed_A", Sign::Syrup}, {"Bed_B", Sign::Pill}, {"Bed_C", Sign::Pill}});
    // Repeats the check from the waiting place with the same pill in hand, while the chosen index
    // carries over from call to call.
    auto nextFromWait = [&] {
        standAt(w, "W", {});
        w.helper->Helper_Next_Movement_Check();
        return w.helper->customerMovePlace.get();
    };
    w.helper->PickTreatment(w.item(T::PILL));
    EXPECT_EQ(nextFromWait(), &b->object());
    // The index counts in the full list: Bed_A 0, Bed_B 1, Bed_C 2.
    EXPECT_EQ(w.helper->tempTarget(), 1);

    b->Helper_IS_Empty_Treat_Target = true;
    EXPECT_EQ(nextFromWait(), &c->object()) << "a bed the helper served is passed over";
    EXPECT_EQ(w.helper->tempTarget(), 2);

    // Now Bed_A shows syrup, Bed_B is served and Bed_C's sign is down, so nothing matches and
    // index 2 stays.
    c->ImageTreatment->object().setActive(false);  // treated meanwhile
    EXPECT_EQ(nextFromWait(), &c->object()) << "none shows pills: the bed chosen last";
    EXPECT_EQ(w.helper->tempTarget(), 2);

    // Two beds are left in the full list, so index 2 lies past its end and becomes 0, which is
    // Bed_A although it shows syrup.
    c->AddHospitalBedEmptyList();
    EXPECT_EQ(nextFromWait(), &w.bed("Bed_A")->object()) << "the index past the shorter list starts again";
    EXPECT_EQ(w.helper->tempTarget(), 0);
}

TEST(HelperNextMove, SyrupsFetchedLookForTheSyrupSign) {
    HelperWard w(threeBeds());
    w.frames(1);
    w.engine.prefs.setInt(keys::BuyWaxTreatment, 1);
    fillBeds(w, {{"Bed_A", Sign::Syrup}});
    standAt(w, "W", {});
    w.helper->Helper_Next_Movement_Check();
    ASSERT_EQ(w.helper->currentTreatId(), 2);
    fillBeds(w, {{"Bed_B", Sign::Pill}, {"Bed_C", Sign::Syrup}});
    // Bed_A still heads the list with a syrup sign; the served flag takes it out of the search,
    // and Bed_B's pills must be skipped too.
    w.bed("Bed_A")->Helper_IS_Empty_Treat_Target = true;
    standAt(w, "W", {T::SYRUP});
    w.helper->Helper_Next_Movement_Check();
    EXPECT_EQ(w.helper->customerMovePlace.get(), &w.bed("Bed_C")->object());
}

TEST(HelperWaiting, EmptyHandedAtTheWaitingPlaceItLooksAgainEveryStepAndLeavesOnceABedIsFull) {
    HelperWard w;
    ASSERT_TRUE(w.until([&] { return w.helper->currentHelperStatus == H::WAITING; }, 5));
    EXPECT_EQ(w.helper->customerMovePlace.get(), w.waitPlace);
    w.seconds(2);
    EXPECT_EQ(w.helper->currentHelperStatus, H::WAITING) << "no full bed: it stays";
    EXPECT_FALSE(w.helperAnim->GetBool("IsRunning"));
    w.fill("Bed_A", T::PILL);
    w.frames(2);  // at least one physics step
    EXPECT_EQ(w.helper->customerMovePlace.get(), w.pos1);
    EXPECT_EQ(w.helper->currentHelperStatus, H::WALKING_TO_WAITING_PLACE);
}

TEST(HelperWaiting, AnArrivalNeedsAPathLeftStrictlyBetweenZeroAndOneAndHalfASecondSinceItLastWaited) {
    struct Case {
        float distance;
        bool arrives;
    };
    // One distance inside the range, one beyond it and one exactly on the lower limit, where zero
    // does not count as arrived.
    for (const Case c : {Case{0.7f, true}, Case{1.5f, false}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.distance);
        HelperWard w;
        ASSERT_TRUE(w.until([&] { return w.helper->currentHelperStatus == H::WAITING; }, 5));
        w.seconds(0.3);
        w.helperAgent->speed = 0.0f;  // stays where it stands
        GameObject& mark = w.scene.createObject("Mark");
        mark.setPosition(w.helper->object().position() + Vec3{c.distance, 0, 0});
        const double waitedLast = w.helper->tempTime();
        // Sent on the way a dispenser does it.
        w.helper->customerMovePlace = &mark;
        w.helper->currentHelperStatus = H::WALKING_TO_WAITING_PLACE;
        // Negative stands for no arrival. The 2 s limit is four times the needed half second, so a
        // slightly late arrival cannot pass for none.
        double arrivedAt = -1.0;
        w.until([&] {
            if (w.helper->currentHelperStatus == H::WAITING) arrivedAt = w.engine.time.physicsTime;
            return arrivedAt >= 0.0;
        }, 2.0);
        if (c.arrives) {
            EXPECT_GT(arrivedAt - waitedLast, 0.5);
            // The state is looked at in physics steps, so the arrival may come up to one step
            // after the half second; 1e-9 allows for rounding.
            EXPECT_LE(arrivedAt - waitedLast, 0.5 + GameTime::kPhysicsStep + 1e-9);
            EXPECT_FALSE(w.helper->tempWait2()) << "an arrival uses it up";
        } else {
            EXPECT_LT(arrivedAt, 0.0);
        }
    }
}

TEST(HelperWaiting, TheHelperIsHeldAtItsFloorHeight) {
    HelperWard w;
    w.frames(1);
    const Vec3 p = w.helper->object().position();
    w.helper->object().setPosition({p.x, 3.0f, p.z});
    w.frames(1);
    EXPECT_FLOAT_EQ(w.helper->object().position().y, 1.06f);
}

}  // namespace
}  // namespace wr::game
