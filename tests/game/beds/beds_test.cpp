/*
 * Plays small wards through the life of a bed: patients walk to empty beds, are seated, get
 * treated and free the bed again, and pads turn into new beds. A bed moves between the empty and
 * full lists of w.upgrades as this happens, and the order of both lists matters. The first frame
 * brings the first patient, so the patient tests run it before they spawn or move anyone. Seating
 * is not immediate after moveInto, so frames or seconds must pass before the result is read. The
 * last test covers the treatment objects alone.
 */
#include <gtest/gtest.h>

#include "game/support/ward.h"
#include "support/held.h"

namespace wr::game {
namespace {

using test::Ward;
using test::WardOptions;
using S = ECustomerStatus;

// Replaces the ward's two default beds; they are named Bed_A, Bed_B and Bed_C in the order listed.
WardOptions threeBeds() {
    WardOptions o;
    o.beds = {{-6, 1.1f, 6}, {0, 1.1f, 6}, {6, 1.1f, 6}};
    return o;
}

TEST(BedLists, FirstPatientFindsTheStartingBedsWhicheverManagerStartsFirst) {
    for (const bool spawnerFirst : {false, true}) {
        WardOptions o;
        o.spawnerBeforeBedManager = spawnerFirst;
        Ward w(o);
        w.frames(1);
        // Both beds still count as empty although the patient is already heading for Bed_A: a bed
        // leaves this list on seating, not when it is chosen.
        EXPECT_EQ(Ward::names(w.upgrades->ListEmptyHospitalBeds), (std::vector<std::string>{"Bed_A", "Bed_B"}));
        ASSERT_EQ(w.customers->ListCustomer.size(), 1u);
        EXPECT_EQ(w.patient(0)->customerMovePlace.get(), &w.bed("Bed_A")->object()) << spawnerFirst;
    }
}

TEST(BedLists, FullListKeepsSeatingOrderAndAnEmptiedBedGoesToTheEndOfTheEmptyList) {
    Ward w(threeBeds());
    w.frames(1);
    w.customers->SpawnCustomer();
    w.customers->SpawnCustomer();
    w.frames(1);
    // Neither the beds' own order nor its reverse, so the full list can only match below if it
    // follows the seating.
    for (const char* name : {"Bed_B", "Bed_A", "Bed_C"}) {
        Controller_Customer* walker = nullptr;
        // Seated patients no longer have the walking status, so each round picks someone new; with
        // several still walking, the last in the list is taken.
        for (const auto& p : w.customers->ListCustomer)
            if (p->currentCustomerStatus == S::WALKING_TO_WAITING_PLACE) walker = p.get();
        ASSERT_NE(walker, nullptr);
        w.moveInto(*walker, *w.bed(name));
        w.frames(4);
        EXPECT_EQ(walker->hospitalBed.get(), w.bed(name));
    }
    EXPECT_EQ(Ward::names(w.upgrades->ListFullHospitalBeds), (std::vector<std::string>{"Bed_B", "Bed_A", "Bed_C"}));
    EXPECT_TRUE(w.upgrades->ListEmptyHospitalBeds.empty());
    EXPECT_TRUE(Ward::shown(w.bed("Bed_A")->Circle_effect_Obj));

    Controller_HospitalBed* a = w.bed("Bed_A");
    // Set by hand so that the check below proves freeing the bed clears it.
    a->Helper_IS_Empty_Treat_Target = true;
    Controller_Customer* onA = nullptr;
    for (const auto& p : w.customers->ListCustomer)
        if (p->hospitalBed.get() == a) onA = p.get();
    onA->TreatCustomer();
    w.seconds(2.1);
    EXPECT_EQ(Ward::names(w.upgrades->ListFullHospitalBeds), (std::vector<std::string>{"Bed_B", "Bed_C"}));
    ASSERT_FALSE(w.upgrades->ListEmptyHospitalBeds.empty());
    EXPECT_EQ(w.upgrades->ListEmptyHospitalBeds.back().get(), a);
    EXPECT_FALSE(a->isBedFull);
    EXPECT_FALSE(a->Helper_IS_Empty_Treat_Target);
    EXPECT_FALSE(Ward::shown(a->Circle_effect_Obj));
}

// Both patients enter before any frame runs. The loser keeps walking, and the bed must appear in
// the full list once, not twice.
TEST(BedSeating, OnlyTheFirstOfTwoWalkersInOneSphereIsSeated) {
    WardOptions o;
    o.beds = {{-6, 1.1f, 6}};
    Ward w(o);
    w.frames(1);
    w.customers->SpawnCustomer();
    w.frames(1);
    Controller_HospitalBed* a = w.bed("Bed_A");
    w.moveInto(*w.patient(0), *a);
    w.moveInto(*w.patient(1), *a);
    w.frames(4);
    EXPECT_EQ(w.patient(0)->currentCustomerStatus, S::RESTORATION);
    EXPECT_EQ(w.patient(1)->currentCustomerStatus, S::WALKING_TO_WAITING_PLACE);
    EXPECT_EQ(w.upgrades->ListFullHospitalBeds.size(), 1u);
}

TEST(BedSeating, SignShowsTheNeedTwoSecondsAfterSeatingAndTheHandOverOpensASecondLater) {
    Ward w;
    w.engine.prefs.setInt("GAME_INFO_TUTORIAL", 4);
    w.frames(2);  // the patient has chosen its need
    const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
    // Has to come after the patient's own choice, which would otherwise replace it; a fixed need
    // makes the sprite name below certain.
    p->customerNeededTreatmentType = ETreatmentType::SYRUP;
    Controller_HospitalBed* a = w.bed("Bed_A");
    w.moveInto(*p, *a);
    // Waits for the seating itself, so the delays that follow are measured from it.
    w.until([&] { return p->currentCustomerStatus == S::RESTORATION; }, 0.1);
    ASSERT_EQ(p->currentCustomerStatus, S::RESTORATION);
    EXPECT_EQ(p->object().parent(), a->customerSleepParent.get());
    EXPECT_TRUE(p->animator->GetBool("IsPicked"));
    EXPECT_FALSE(p->navAgent->isEnabled());
    // The checks bracket each delay: no sign at 1.9 s but one at 2.1 s, and the hand-over still
    // closed at 2.1 s but open at 3.1 s.
    w.seconds(1.9);
    EXPECT_FALSE(a->ImageTreatment->object().activeSelf());
    w.seconds(0.2);
    EXPECT_TRUE(a->ImageTreatment->object().activeSelf());
    EXPECT_EQ(a->ImageTreatment->sprite, "syrup");
    EXPECT_FALSE(p->_IS_SEAT_DONE);
    w.seconds(1.0);
    EXPECT_TRUE(p->_IS_SEAT_DONE);
}

// The step is still 0 at 2.9 s and 1 at 3.1 s. A second patient seated in the other bed then gets
// 3.5 s, longer than the delay, and must not push it to 2.
TEST(BedSeating, FirstSeatingOfAFirstGameAdvancesTheTutorialThreeSecondsLaterOnce) {
    Ward w;
    w.frames(1);
    w.customers->SpawnCustomer();
    w.frames(1);
    w.moveInto(*w.patient(0), *w.bed("Bed_A"));
    w.until([&] { return w.patient(0)->currentCustomerStatus == S::RESTORATION; }, 0.1);
    w.seconds(2.9);
    EXPECT_EQ(w.engine.prefs.getInt("GAME_INFO_TUTORIAL"), 0);
    w.seconds(0.2);
    EXPECT_EQ(w.engine.prefs.getInt("GAME_INFO_TUTORIAL"), 1);
    w.moveInto(*w.patient(1), *w.bed("Bed_B"));
    w.seconds(3.5);
    EXPECT_EQ(w.engine.prefs.getInt("GAME_INFO_TUTORIAL"), 1);
}

TEST(CreateHospitalBed, ChairVariantFollowsTheBedId) {
    Ward w;
    w.frames(1);
    // Ids 1, 5, 6, 9 and 10 show chair 1; the others, including the out-of-range 11 and -1, fall
    // back to chair 0. Each id needs its own pad, because creating the bed uses the pad up.
    for (const int id : {1, 5, 6, 9, 10, 0, 2, 3, 4, 7, 8, 11, -1}) {
        GameObject& pad = w.scene.createObject("Pad");
        w.scene.place(pad);
        Controller_HospitalBed* bed = w.upgrades->CreateHospitalBed(pad, 5, {}, id);
        ASSERT_NE(bed, nullptr);
        const bool one = id == 1 || id == 5 || id == 6 || id == 9 || id == 10;
        EXPECT_EQ(Ward::shown(bed->All_Char_obj[1]), one) << id;
        EXPECT_EQ(Ward::shown(bed->All_Char_obj[0]), !one) << id;
    }
}

TEST(CreateHospitalBed, APurchaseMovesThePlayerAndVibratesARestoreDoesNeither) {
    // val tells the two apart: 0 is a purchase made now, 5 a bed restored from an earlier one.
    struct Case { int val; bool moved; int pulses; };
    for (const Case c : {Case{0, true, 1}, Case{5, false, 0}}) {
        Ward w;
        w.engine.prefs.setFloat("VIBRATION", 1.0f);
        w.upgrades->PlayerResetOffset_Y = 0.5f;
        w.frames(1);
        GameObject& pad = w.scene.createObject("Pad");
        pad.setPosition({4, 0, -7});
        w.scene.place(pad);
        const Vec3 before = w.playerObj->position();
        Controller_HospitalBed* bed = w.upgrades->CreateHospitalBed(pad, c.val, {0, 90, 0}, 3);
        ASSERT_NE(bed, nullptr);
        // The bed takes the pad's x and z but stands at height 1.1, not at the pad's 0.
        EXPECT_TRUE(approxEqual(bed->object().position(), {4, 1.1f, -7})) << c.val;
        EXPECT_NEAR(bed->object().eulerAngles().y, 90.0f, 1e-3f);
        EXPECT_EQ(bed->object().parent(), w.bedParent);
        EXPECT_EQ(w.upgrades->ListEmptyHospitalBeds.back().get(), bed);
        // The player is put at the bed's exit spot, raised by the 0.5 given to PlayerResetOffset_Y
        // above.
        const Vec3 expected = bed->object().position() + bed->CustomerExitLocation + Vec3{0, 0.5f, 0};
        EXPECT_EQ(approxEqual(w.playerObj->position(), expected), c.moved) << c.val;
        if (!c.moved) {
            EXPECT_TRUE(approxEqual(w.playerObj->position(), before));
        }
        EXPECT_EQ(w.engine.services.haptics.successCount, c.pulses) << c.val;
        // The starting patient plus one more, for a restored bed as well as a bought one.
        EXPECT_EQ(w.customers->ListCustomer.size(), 2u) << "a new bed calls a patient";
        EXPECT_TRUE(pad.isPendingDestroy());
    }
}

TEST(CreateHospitalBed, NoPatientIsCalledAtTheLimitAndNoPulseWithVibrationOff) {
    Ward w;
    // Set before the first frame, whose patient already fills the limit of 1. The purchase below
    // still adds its bed to the two starting ones, hence three available.
    w.game->Max_Patient_Limit = 1;
    w.frames(1);
    GameObject& pad = w.scene.createObject("Pad");
    w.scene.place(pad);
    // A val of 0 would pulse with vibration on; here the VIBRATION setting was never stored, which
    // reads as off.
    w.upgrades->CreateHospitalBed(pad, 0, {}, 0);
    EXPECT_EQ(w.customers->ListCustomer.size(), 1u);
    EXPECT_EQ(w.engine.services.haptics.successCount, 0);
    EXPECT_EQ(w.upgrades->AvailableHospitalBedCount(), 3);
}

TEST(Treatments, CreateTreatmentMakesTheKindAskedForAtTheOriginAndNothingForAnUnknownKind) {
    Ward w;
    GameObject* a = w.treatments->CreateTreatment(ETreatmentType::PILL);
    GameObject* b = w.treatments->CreateTreatment(ETreatmentType::PILL);
    GameObject* s = w.treatments->CreateTreatment(ETreatmentType::SYRUP);
    ASSERT_TRUE(a && b && s);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(approxEqual(a->position(), Vec3::zero()));
    EXPECT_TRUE(a->getComponent<Controller_Treatment>()->Suits(ETreatmentType::PILL));
    EXPECT_FALSE(a->getComponent<Controller_Treatment>()->Suits(ETreatmentType::SYRUP));
    EXPECT_TRUE(s->getComponent<Controller_Treatment>()->Suits(ETreatmentType::SYRUP));
    EXPECT_FALSE(s->getComponent<Controller_Treatment>()->Suits(ETreatmentType::PILL));
    // Counted before the bad request, so an object created and then abandoned would show up even
    // though the call returns null.
    const std::size_t objects = w.scene.objectCount();
    EXPECT_EQ(w.treatments->CreateTreatment(static_cast<ETreatmentType>(7)), nullptr);
    EXPECT_EQ(w.scene.objectCount(), objects);
}

}  // namespace
}  // namespace wr::game
