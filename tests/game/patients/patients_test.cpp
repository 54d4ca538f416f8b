/*
 * Checks the rules behind the patients one at a time: where a new one is sent, when it changes
 * beds, when a replacement is called, how payments are spaced, and which type, need and look it
 * gets. Most tests skip the long walk by setting statuses, positions, lists or stored counters by
 * hand and then run a few frames. The scene spawns one patient of its own in the first frame, so
 * counts, cursors and indices start from that one. Many wards have no beds, which leaves new
 * patients bound for the waiting place and out of the way.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/patients/Door_Animation_Manager.h"
#include "game/support/ward.h"
#include "platform/anim/clip_player.h"
#include "support/held.h"

namespace wr::game {
namespace {

using test::Ward;
using test::WardOptions;
using S = ECustomerStatus;

// Replaces the default beds by a row of n, 4 units apart from x = -8: three beds stand at -8, -4
// and 0. With n = 0 the ward has none.
WardOptions beds(int n) {
    WardOptions o;
    o.beds.clear();
    for (int i = 0; i < n; ++i) o.beds.push_back({-8.0f + 4.0f * static_cast<float>(i), 1.1f, 8});
    return o;
}

// With three beds the scene's own patient took entry 0 and moved the cursor to 1. Three more
// spawns take entries 1, 2 and 0, and the cursor ends at 1 again.
TEST(Spawner, TargetsEmptyBedsRoundRobinAndTheWaitingPlaceWhenNoneIsEmpty) {
    Ward w(beds(3));
    w.frames(1);  // the first spawn took entry 0
    for (int i = 0; i < 3; ++i) w.customers->SpawnCustomer();
    const auto& e = w.upgrades->ListEmptyHospitalBeds;
    std::vector<GameObject*> targets;
    for (const auto& p : w.customers->ListCustomer) targets.push_back(p->customerMovePlace.get());
    EXPECT_EQ(targets, (std::vector<GameObject*>{&e[0]->object(), &e[1]->object(), &e[2]->object(), &e[0]->object()}));
    EXPECT_EQ(w.customers->tempTarget(), 1);

    w.upgrades->ListEmptyHospitalBeds.clear();
    EXPECT_EQ(w.customers->SpawnCustomer()->customerMovePlace.get(), w.waitPlace);
    EXPECT_EQ(w.customers->tempTarget(), 1) << "the waiting place leaves the cursor alone";
    EXPECT_EQ(w.customers->ListCustomer.size(), 5u);
}

// Five spawns over six beds leave the cursor at 5. Once the list is cut to two entries that index
// does not exist, so the next patient gets entry 0 and the cursor becomes 1.
TEST(Spawner, ACursorPastTheEndOfTheCurrentListStartsAgainAtZero) {
    Ward w(beds(6));
    w.frames(1);
    for (int i = 0; i < 4; ++i) w.customers->SpawnCustomer();
    ASSERT_EQ(w.customers->tempTarget(), 5);
    w.upgrades->ListEmptyHospitalBeds.resize(2);
    EXPECT_EQ(w.customers->SpawnCustomer()->customerMovePlace.get(), &w.upgrades->ListEmptyHospitalBeds[0]->object());
    EXPECT_EQ(w.customers->tempTarget(), 1);
}

// The waiting place is no bed, so eight seconds of walking and standing must not change the
// status.
TEST(Spawner, SceneStartWithoutBedsSendsTheOnePatientToTheWaitingPlaceWhereItStaysWalking) {
    Ward w(beds(0));
    w.frames(1);
    ASSERT_EQ(w.customers->ListCustomer.size(), 1u);
    const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
    EXPECT_EQ(p->customerMovePlace.get(), w.waitPlace);
    w.seconds(8);
    EXPECT_EQ(p->customerMovePlace.get(), w.waitPlace);
    EXPECT_EQ(p->currentCustomerStatus, S::WALKING_TO_WAITING_PLACE);
}

// The index belongs to the patient, apart from the spawner's cursor. Two beds remain empty: index
// 1 picks entry 1 and becomes 2, while index 5 is past the end, picks entry 0 and becomes 1.
TEST(Retarget, APatientNearAFullBedTakesTheEmptyBedAtItsOwnIndexAndTheIndexGrows) {
    struct Case { int startIndex; int expectedEntry; int indexAfter; };
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 2}, Case{5, 0, 1}}) {
        Ward w(beds(3));
        w.frames(2);
        Controller_HospitalBed* a = w.bed("Bed_A");
        a->isBedFull = true;  // taken by someone else
        // Flag and list are changed together: the bed is marked full and also leaves the empty
        // list, so it cannot be chosen again.
        w.upgrades->ListEmptyHospitalBeds.erase(w.upgrades->ListEmptyHospitalBeds.begin());
        const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
        p->customerMovePlace = &a->object();
        p->_TEMP_Target = c.startIndex;
        // A copy, so the comparison still refers to the beds that were on offer before the patient
        // chose.
        const auto empty = w.upgrades->ListEmptyHospitalBeds;
        ASSERT_TRUE(w.until([&] { return p->customerMovePlace.get() != &a->object(); }, 10)) << c.startIndex;
        EXPECT_EQ(p->customerMovePlace.get(), &empty[c.expectedEntry]->object()) << c.startIndex;
        EXPECT_EQ(p->_TEMP_Target, c.indexAfter) << c.startIndex;
        EXPECT_GE(w.engine.time.frameTime, 2.0) << "armed 2 s after it started walking";
    }
}

// An empty list leaves nothing to choose, so target, status and index all have to stay as they
// were.
TEST(Retarget, WithNoEmptyBedThePatientKeepsHeadingForTheFullOne) {
    Ward w(beds(1));
    w.frames(2);
    Controller_HospitalBed* a = w.bed("Bed_A");
    a->isBedFull = true;
    w.upgrades->ListEmptyHospitalBeds.clear();
    const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
    w.seconds(8);
    EXPECT_EQ(p->customerMovePlace.get(), &a->object());
    EXPECT_EQ(p->currentCustomerStatus, S::WALKING_TO_WAITING_PLACE);
    EXPECT_EQ(p->_TEMP_Target, 0);
}

// Zero distance does not count as arrival, and neither does any distance while the agent is
// switched off, even when it lies within the radius.
TEST(ArrivalTest, RemainingDistanceMustLieStrictlyBetweenZeroAndTheRadius) {
    Ward w(beds(0));
    w.frames(2);
    const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
    p->currentCustomerStatus = S::WAIT_2;  // its movement leaves the agent alone
    NavAgent* agent = p->navAgent.get();
    // At speed zero the patient stays where it is, so the remaining distance is the one each case
    // sets.
    agent->speed = 0.0f;
    const Vec3 at = p->object().position();
    struct Case { float distance; float radius; bool on; bool arrived; };
    for (const Case c : {Case{1.0f, 2.0f, true, true}, Case{2.5f, 2.0f, true, false}, Case{1.0f, 2.0f, false, false},
                         Case{0.0f, 2.0f, true, false}}) {
        agent->setEnabled(c.on);
        agent->SetDestination(at + Vec3{c.distance, 0, 0});
        w.frames(3);
        EXPECT_EQ(p->HasArrived(c.radius), c.arrived) << c.distance << " of " << c.radius << " on " << c.on;
    }
}

// The leave-bed spawn is bounded by the patient limit, the exit spawn by the bed count.
TEST(ReplacementSpawns, LeavingABedCallsOneWhileBelowTheLimit) {
    // With limit 7 the one patient leaving its bed brings a second. With limit 1 that patient
    // still counts, so no other is called.
    struct Case { int limit; std::size_t after; };
    for (const Case c : {Case{7, 2}, Case{1, 1}}) {
        Ward w;
        w.game->Max_Patient_Limit = c.limit;
        w.frames(2);
        const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
        // Puts the patient straight into the bed, which saves the walk and leaves 0.2 seconds as
        // enough for the status to change.
        w.moveInto(*p, *w.bed("Bed_A"));
        ASSERT_TRUE(w.until([&] { return p->currentCustomerStatus == S::RESTORATION; }, 0.2));
        p->TreatCustomer();
        p->TreatCustomer();  // a second call changes nothing
        ASSERT_TRUE(w.until([&] { return p->currentCustomerStatus == S::CASH_PAY; }, 2.1));
        EXPECT_EQ(w.customers->ListCustomer.size(), c.after) << c.limit;
    }
}

TEST(ReplacementSpawns, LeavingThroughTheExitCallsOneWhileFewerPatientsThanBedsRemain) {
    // The leaver no longer counts. With none left behind, 0 is below 2 and one comes, making 1;
    // with one left it becomes 2; with two left, 2 is not below 2 and nobody is called.
    struct Case { int extraPatients; std::size_t after; };  // two beds
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 2}}) {
        Ward w;
        w.game->IS_Cashier = true;
        w.frames(2);
        const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
        Ref<Controller_Customer> ref(p);
        for (int i = 0; i < c.extraPatients; ++i) w.customers->SpawnCustomer();
        // Starts at 1 because patient 0 is the one that leaves. The others stay in the list, and
        // so in the count, though they are inactive.
        for (std::size_t i = 1; i < w.customers->ListCustomer.size(); ++i)
            w.patient(i)->object().setActive(false);  // bystanders that stay put
        // Enters the road at the walk to the desk, without bed or treatment.
        p->currentCustomerStatus = S::CASH_PAY;
        ASSERT_TRUE(w.until([&] { return !ref; }, 30)) << c.extraPatients;
        EXPECT_EQ(w.customers->ListCustomer.size(), c.after) << c.extraPatients;
    }
}

// Three patients wait at the desk, the scene's own and two spawned, and their payments must not
// fall together.
TEST(PaymentPacing, PatientsAtAStaffedDeskPayOnePerCashierTick) {
    Ward w(beds(0));
    w.frames(2);
    for (int i = 0; i < 2; ++i) w.customers->SpawnCustomer();
    w.frames(2);
    for (const auto& p : w.customers->ListCustomer) {
        p->object().setPosition(w.cashPlace->position() + Vec3{0.5f, 0, 0});
        p->currentCustomerStatus = S::WAIT_CASHIER;
    }
    // A separate list of references: entries can be emptied below without touching the ward's own
    // list.
    std::vector<Ref<Controller_Customer>> waiting(w.customers->ListCustomer);
    // Switched on last, when all three are already waiting, so the gaps measure the cashier and
    // not the arrivals.
    w.game->IS_Cashier = true;
    std::vector<double> paidAt;
    w.until([&] {
        for (auto& p : waiting)
            if (p && p->currentCustomerStatus == S::WALKING_TO_EXIT) {
                paidAt.push_back(w.engine.time.frameTime);
                // Drops the patient once its time is noted; otherwise each later check would
                // record it again while it walks out.
                p = Ref<Controller_Customer>();
            }
        return paidAt.size() == 3;
    }, 5);
    // The result of the wait above is not used, so a timeout shows up here as too few payments.
    ASSERT_EQ(paidAt.size(), 3u);
    EXPECT_GE(paidAt[1] - paidAt[0], 1.15);
    EXPECT_GE(paidAt[2] - paidAt[1], 1.15);
}

// Spawns patients one at a time and reports each one's emergency and VIP looks.
struct Looks { bool emergency; bool vip; };
// Runs a frame after each spawn before reading, because the type shows on the patient after that
// frame. The first VIP object stands for the whole VIP look.
std::vector<Looks> spawnAndLook(Ward& w, int n) {
    std::vector<Looks> out;
    for (int i = 0; i < n; ++i) {
        const wr::test::Held<Controller_Customer> p{w.customers->SpawnCustomer(), "patient"};
        w.frames(1);
        out.push_back({Ward::shown(p->Emergency_Obj), Ward::shown(p->Vip_Obj[0])});
    }
    return out;
}

TEST(PatientTypes, StoredCountersDecideTheNextPatient) {
    struct Case { int emergency, vip; bool isEmergency, isVip; int emergencyAfter, vipAfter; };
    // At 5 the emergency is due and its counter returns to 0; at 8 the VIP is due likewise. The
    // counter that was not served goes up by one. When both are due the emergency goes first and
    // the VIP counter reaches 9, which the follow-up patient below then redeems.
    for (const Case c : {Case{5, 0, true, false, 0, 1}, Case{2, 8, false, true, 3, 0}, Case{5, 8, true, false, 0, 9}}) {
        Ward w(beds(0));
        // The scene's own patient also moves the counters, so they are overwritten after it has
        // been set up.
        w.frames(2);  // the scene's first patient is done
        w.engine.prefs.setInt("PATIENT_TYPE_EMERGENCY", c.emergency);
        w.engine.prefs.setInt("PATIENT_TYPE_VIP", c.vip);
        const wr::test::Held<Controller_Customer> p{w.customers->SpawnCustomer(), "patient"};
        w.frames(1);
        EXPECT_EQ(Ward::shown(p->Emergency_Obj), c.isEmergency) << c.emergency << "/" << c.vip;
        EXPECT_EQ(Ward::shown(p->Vip_Obj[0]), c.isVip) << c.emergency << "/" << c.vip;
        EXPECT_EQ(w.engine.prefs.getInt("PATIENT_TYPE_EMERGENCY"), c.emergencyAfter);
        EXPECT_EQ(w.engine.prefs.getInt("PATIENT_TYPE_VIP"), c.vipAfter);
        EXPECT_TRUE(Ward::shown(p->_RedFace_Obj));
        if (c.isVip) {
            EXPECT_EQ(p->VIP_Script->RR, test::kLooks - 1);
            EXPECT_EQ(p->Default_Hair_id, test::kLooks - 1);
            EXPECT_TRUE(Ward::shown(p->Default_Hair_Obj[test::kLooks - 1]));
        }
        if (c.emergency == 5 && c.vip == 8) {
            const wr::test::Held<Controller_Customer> next{w.customers->SpawnCustomer(), "patient"};
            w.frames(1);
            EXPECT_TRUE(Ward::shown(next->Vip_Obj[0]));
        }
    }
}

// The VIP is due at patient 9, after eight others, and its count restarts. At 18 both are due and
// the emergency wins, so the VIP slips to 19. Counting from there gives 28 and 37.
TEST(PatientTypes, FromZeroEverySixthIsAnEmergencyAndTheVipCycleSkipsPastOne) {
    Ward w(beds(0));
    w.frames(2);  // patient 1
    const std::vector<Looks> looks = spawnAndLook(w, 36);  // patients 2 to 37
    std::vector<int> emergencies, vips;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        // Entry 0 is patient 2, because patient 1 came with the scene.
        if (looks[i].emergency) emergencies.push_back(static_cast<int>(i) + 2);
        if (looks[i].vip) vips.push_back(static_cast<int>(i) + 2);
        EXPECT_FALSE(looks[i].emergency && looks[i].vip);
    }
    EXPECT_EQ(emergencies, (std::vector<int>{6, 12, 18, 24, 30, 36}));
    EXPECT_EQ(vips, (std::vector<int>{9, 19, 28, 37}));
}

// Neither condition is enough alone: tutorial 3 with the treatment bought, or tutorial 4 without
// it, gives pills throughout.
TEST(PatientNeeds, SyrupsOnlyAfterTheTutorialWithTheWaxTreatmentBought) {
    struct Case { int tutorial; int wax; bool syrupsOccur; };
    for (const Case c : {Case{3, 1, false}, Case{4, 0, false}, Case{4, 1, true}}) {
        Ward w(beds(0));
        w.engine.prefs.setInt("GAME_INFO_TUTORIAL", c.tutorial);
        w.engine.prefs.setInt("BUY_WAX_TREATMENT", c.wax);
        w.frames(2);
        int syrups = 0, pills = 0;
        // The need is drawn at random, so thirty patients give both kinds ample chance to appear.
        for (int i = 0; i < 30; ++i) {
            const wr::test::Held<Controller_Customer> p{w.customers->SpawnCustomer(), "patient"};
            w.frames(1);
            (p->customerNeededTreatmentType == ETreatmentType::SYRUP ? syrups : pills)++;
        }
        EXPECT_EQ(syrups > 0, c.syrupsOccur) << c.tutorial << "/" << c.wax;
        EXPECT_GT(pills, 0);
    }
}

TEST(PatientNeeds, LooksBeforeAndAfterTreatmentForEachKind) {
    for (const ETreatmentType need : {ETreatmentType::PILL, ETreatmentType::SYRUP}) {
        Ward w;
        w.frames(2);
        const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
        p->customerNeededTreatmentType = need;
        p->SetTreatmentType();  // the draw keeps PILL in a first game; look steps for the kind asked
        // Set again because SetTreatmentType makes its own draw and may overwrite the value.
        p->customerNeededTreatmentType = need;
        if (need == ETreatmentType::SYRUP) {  // what SetTreatmentType shows for a syrup patient
            // All are hidden first and one is shown afterwards; the other way round the chosen one
            // would vanish too.
            for (auto& o : p->Clean_Hair_Obj) o->setActive(false);
            p->Clean_Hair_Obj[p->Default_Hair_id]->setActive(true);
            for (auto& o : p->Default_Hair_Obj) o->setActive(false);
            p->Clean_wax_Obj[p->Default_Hair_id]->setActive(true);
        }
        const int id = p->Default_Hair_id;
        Controller_HospitalBed* a = w.bed("Bed_A");
        w.moveInto(*p, *a);
        ASSERT_TRUE(w.until([&] { return p->currentCustomerStatus == S::RESTORATION; }, 0.2));
        p->TreatCustomer();
        EXPECT_EQ(p->currentCustomerStatus, S::WAIT_2);
        EXPECT_FALSE(Ward::shown(p->_RedFace_Obj));
        // Both kinds end with the same clean hair and no wax. What tells them apart after
        // treatment is the effect played at the bed.
        EXPECT_TRUE(Ward::shown(p->Clean_Hair_Obj[id]));
        EXPECT_FALSE(Ward::shown(p->Default_Hair_Obj[id]));
        EXPECT_FALSE(Ward::shown(p->Clean_wax_Obj[id]));
        EXPECT_EQ(Ward::shown(a->Hair_Treat_Efect), need == ETreatmentType::PILL);
        EXPECT_EQ(Ward::shown(a->Wax_Treat_Effect), need == ETreatmentType::SYRUP);
        EXPECT_FALSE(a->ImageTreatment->object().activeSelf());
    }
}

// Tutorial 4 and the bought treatment make both needs possible. A pill patient shows default hair,
// a syrup patient clean hair with wax on it.
TEST(PatientNeeds, SetTreatmentTypeShowsTheLooksOfTheNeed) {
    Ward w(beds(0));
    w.engine.prefs.setInt("GAME_INFO_TUTORIAL", 4);
    w.engine.prefs.setInt("BUY_WAX_TREATMENT", 1);
    w.frames(2);
    bool sawBoth[2] = {false, false};
    for (int i = 0; i < 20; ++i) {
        const wr::test::Held<Controller_Customer> p{w.customers->SpawnCustomer(), "patient"};
        w.frames(1);
        const int id = p->Default_Hair_id;
        const bool syrup = p->customerNeededTreatmentType == ETreatmentType::SYRUP;
        // The bool serves as index: 0 for pill, 1 for syrup.
        sawBoth[syrup] = true;
        EXPECT_EQ(Ward::shown(p->Default_Hair_Obj[id]), !syrup);
        EXPECT_EQ(Ward::shown(p->Clean_Hair_Obj[id]), syrup);
        EXPECT_EQ(Ward::shown(p->Clean_wax_Obj[id]), syrup);
    }
    // Guards against a run that drew one kind alone and so left half of the checks unused.
    EXPECT_TRUE(sawBoth[0] && sawBoth[1]);
}

// Forty plain patients together must show looks 0 and 1 and nothing else, and each shows exactly
// the object its RR names.
TEST(RandomCustomer, PlainPatientsNeverGetTheLastLookAndTheVipGetsOnlyThat) {
    Ward w(beds(0));
    w.frames(2);
    std::set<int> chosen;
    for (int i = 0; i < 40; ++i) {
        const wr::test::Held<Controller_Customer> p{w.customers->SpawnCustomer(), "patient"};
        Random_Customer* looks = p->getComponent<Random_Customer>();
        chosen.insert(looks->RR);
        for (int l = 0; l < test::kLooks; ++l) EXPECT_EQ(Ward::shown(looks->All_Cust_Obj[l]), l == looks->RR);
    }
    EXPECT_EQ(chosen, (std::set<int>{0, 1}));
    Random_Customer* vip = w.patient(1)->getComponent<Random_Customer>();
    // Turns a plain patient into a VIP, so the loop after it also proves that the look it had
    // before is hidden again.
    vip->START_VIP_MAN();
    EXPECT_EQ(vip->RR, test::kLooks - 1);
    for (int l = 0; l < test::kLooks; ++l) EXPECT_EQ(Ward::shown(vip->All_Cust_Obj[l]), l == test::kLooks - 1);
}

// Calls the trigger handlers directly instead of walking anyone through the door. Two patients
// entering count to 2 but open it once; the first leaving brings 1 and it stays open; the second
// brings 0 and closes it.
TEST(EntranceDoor, OpensOnTheFirstPatientAndClosesBehindTheLastIgnoringThePlayer) {
    Ward w(beds(0));
    GameObject& doorObj = w.scene.createObject("Door");
    auto& clips = doorObj.addComponent<ClipPlayer>("ClipPlayer");
    auto& door = doorObj.addComponent<Door_Animation_Manager>("Door_Animation_Manager");
    w.scene.place(doorObj);
    w.frames(2);
    w.customers->SpawnCustomer();
    Collider& p1 = *w.patient(0)->getComponent<Collider>();
    Collider& p2 = *w.patient(1)->getComponent<Collider>();
    Collider& pl = *w.playerObj->getComponent<Collider>();
    door.onTriggerEnter(pl);
    EXPECT_FALSE(door.IS_DoorOpen);
    door.onTriggerEnter(p1);
    door.onTriggerEnter(p2);
    EXPECT_TRUE(door.IS_DoorOpen);
    EXPECT_EQ(door.custCount(), 2);
    door.onTriggerExit(p1);
    EXPECT_TRUE(door.IS_DoorOpen);
    // The player leaving must not lower the count, or the door would shut on the patient still
    // inside.
    door.onTriggerExit(pl);
    EXPECT_EQ(door.custCount(), 1);
    door.onTriggerExit(p2);
    EXPECT_FALSE(door.IS_DoorOpen);
    // One opening and one closing: the second patient's entry started no clip of its own.
    EXPECT_EQ(clips.playCount, 2);
    EXPECT_EQ(clips.lastClip, "Main_door_close_anim");
}

}  // namespace
}  // namespace wr::game
