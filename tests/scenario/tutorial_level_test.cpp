// A first game of the real level played from an empty data folder with gotos alone: the tutorial
// runs whole, and the camera, the player's freeze, the drag hint and the hand limit follow it.
// Each run replays the same deterministic game with a longer script, so later dumps can be timed
// from what an earlier run showed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/level_run.h"

namespace wr {
namespace {

using Json = nlohmann::json;

// One sampled instant of a scripted run, cut down from a JSON dump to the values the tests
// compare. The helpers below form a chain: dumpsOver writes the script lines, the run executes
// them, readOver turns each resulting file into a Moment, and first finds the sample where
// something changed. Times measured this way come from samples 0.1 s apart, which is why the
// checks allow for a change being seen up to one sample late.
struct Moment {
    double time = 0;
    int step = 0;
    std::string cameraTarget;
    float smoothSpeed = 0;
    bool moverOn = false;
    bool dragHint = false;
    bool arrowShown = false;
    bool removeShown = false;
    bool cashier = false;
    int handLimit = 0;
    std::size_t carried = 0;
    bool anyPatientInBed = false;
    std::vector<bool> markers;
    float cameraX = 0, cameraZ = 0, playerX = 0, playerZ = 0;
    float followZ = 0;  // the level's follow offset along z
    std::string hint;
    bool hintShown = false;
};

// Looks an object up by its hierarchy path and throws when it is absent, so a renamed or missing
// object stops the test with its path instead of a null dereference. The reference points into
// `dump`, which must outlive it.
const Json& at(const Json& dump, const std::string& path) {
    const Json* o = test::dumpedObject(dump, path);
    if (!o) throw std::runtime_error("no object " + path + " in the dump");
    return *o;
}

// Every field is fetched with `at`, which throws on a missing key, so a renamed component or
// member ends the test rather than leaving a default that might pass by chance.
Moment read(const Json& d) {
    Moment m;
    m.time = d.at("time").get<double>();
    // A step never stored reads 0, the same as a stored step 0.
    m.step = test::storedInt(d, "GAME_INFO_TUTORIAL");
    const Json& cam = at(d, "Main Camera");
    const Json& follow = cam.at("components").at("Camera_Follow");
    // A camera without a target is kept as an empty string, since converting a JSON null to a
    // string would throw.
    m.cameraTarget = follow.at("target").is_null() ? "" : follow.at("target").get<std::string>();
    m.smoothSpeed = follow.at("smoothSpeed").get<float>();
    m.followZ = follow.at("offset").at(2).get<float>();
    m.cameraX = cam.at("position").at(0).get<float>();
    m.cameraZ = cam.at("position").at(2).get<float>();
    const Json& player = at(d, "Player");
    m.playerX = player.at("position").at(0).get<float>();
    m.playerZ = player.at("position").at(2).get<float>();
    m.moverOn = player.at("components").at("CharacterMover").at("enabled").get<bool>();
    m.carried = player.at("components").at("Controller_Player").at("listTreatments").size();
    // These flags are the objects' own `activeSelf`: they stay true even if a parent is switched
    // off. Only hintShown below asks about the whole hierarchy.
    m.dragHint = at(d, "Canvas/Tutorial_Hint").at("activeSelf").get<bool>();
    m.arrowShown = at(d, "Hospital/PlayerInfo_ArrowDir").at("activeSelf").get<bool>();
    m.removeShown = at(d, "Canvas/BTN_Remove_ITEM").at("activeSelf").get<bool>();
    const Json& game = at(d, "GameManager").at("components").at("Manager_Game");
    m.cashier = game.at("IS_Cashier").get<bool>();
    m.handLimit = game.at("P_Hand_ITEM_LIMIT").get<int>();
    for (int k = 0; k < 4; ++k)
        m.markers.push_back(at(d, "Tutorial_Markers/Marker_" + std::to_string(k)).at("activeSelf").get<bool>());
    const Json& hint = at(d, "Canvas/Tutorial_Step_Hint");
    m.hint = at(d, "Canvas/Tutorial_Step_Hint/TXT").at("components").at("Label").at("text").get<std::string>();
    m.hintShown = hint.at("activeInHierarchy").get<bool>() && !m.hint.empty();
    // Patients are found by component rather than by path, by scanning the whole dump. One patient
    // with this status is enough, as the flag is or-ed over all of them.
    for (const Json& o : d.at("objects")) {
        const Json& c = o.at("components");
        if (c.contains("Controller_Customer"))
            m.anyPatientInBed |= c.at("Controller_Customer").at("currentCustomerStatus") == "RESTORATION";
    }
    return m;
}

// Two decimals hide the error that builds up from adding 0.1 repeatedly, so a time such as
// 0.30000000000000004 goes into the script as 0.30.
std::string num(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", t);
    return buf;
}

/// Script lines that dump every 0.1 s over (from, to], files named `tag`_<i>.json.
std::string dumpsOver(const test::LevelFolder& f, const std::string& tag, double from, double to) {
    std::string s;
    int i = 0;
    // The first dump comes 0.1 s after `from`, not at it: 0 to 16 gives 160 files, _0 at 0.10
    // through _159 at 16.00. The 1e-6 keeps the last one when the summed steps land just above
    // `to`.
    for (double t = from + 0.1; t <= to + 1e-6; t += 0.1) s += num(t) + " dump " + f.path(tag + "_" + std::to_string(i++) + ".json") + "\n";
    return s;
}

// Call this after the run, with the same tag and bounds given to dumpsOver: the loops must match,
// or the file numbers no longer name the same dumps. Moments come back in script order, which
// `first` relies on to find the earliest.
std::vector<Moment> readOver(const test::LevelFolder& f, const std::string& tag, double from, double to) {
    std::vector<Moment> out;
    int i = 0;
    for (double t = from + 0.1; t <= to + 1e-6; t += 0.1) out.push_back(read(f.dump(tag + "_" + std::to_string(i++) + ".json")));
    return out;
}

/// The first moment at which `holds` is true, or null.
template <class P>
const Moment* first(const std::vector<Moment>& ms, P holds) {
    // The result points into `ms`, so the vector must not grow or be reassigned while the pointer
    // is in use.
    for (const Moment& m : ms)
        if (holds(m)) return &m;
    return nullptr;
}

TEST(TutorialLevel, AFirstGameOpensOnTheFirstBedAndFreezesThePlayerUntilTheFirstSwingReturns) {
    const test::LevelFolder f("tutorial_watch");
    // The run lasts half a second past the final dump at 16.00, so that dump is reached.
    f.run(dumpsOver(f, "w", 0, 16), 16.5);
    const std::vector<Moment> ms = readOver(f, "w", 0, 16);
    const Moment& start = ms.front();
    EXPECT_EQ(start.step, 0);
    EXPECT_EQ(start.cameraTarget, "Tutorial_Markers/Marker_0");
    EXPECT_EQ(start.handLimit, 1);
    EXPECT_TRUE(start.arrowShown);
    EXPECT_FALSE(start.removeShown);
    EXPECT_EQ(start.hint, "A PATIENT IS COMING IN");

    const Moment* seated = first(ms, [](const Moment& m) { return m.anyPatientInBed; });
    const Moment* one = first(ms, [](const Moment& m) { return m.step == 1; });
    ASSERT_TRUE(seated && one);
    // Both times can be seen up to 0.1 s late, so their difference may be off by 0.1 s either way;
    // the tolerance leaves a little more than that.
    EXPECT_NEAR(one->time - seated->time, 3.0, 0.15) << "step 1 comes 3 s after the first patient lies down";
    EXPECT_EQ(one->cameraTarget, "Tutorial_Markers/Marker_1");
    EXPECT_EQ(one->markers, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(one->hint, "THE PILLS ARE OVER HERE") << "the camera shows the pills while the player is held";
    const double t1 = one->time;  // within 0.1 s after the step changed
    // The true change lies between t1 - 0.1 and t1, so an event 2.2 s after it falls between t1 +
    // 2.1 and t1 + 2.2. Samples inside that gap are left unchecked, as either state is right
    // there. The drag hint's limits, 4.1 to 4.2 and 6.1 to 6.2, leave the same gap at each end.
    for (const Moment& m : ms) {
        SCOPED_TRACE(m.time);
        if (m.time < t1 - 0.1) { EXPECT_NEAR(m.cameraX, 10.0f, 0.01f) << "on marker 0, between the entrance and the first bed"; }
        if (m.time > t1 + 2.2 && m.step == 1) { EXPECT_EQ(m.hint, "DRAG TO WALK TO THE PILLS") << "said as soon as the player may walk"; }
        if (m.time < t1 + 2.1) { EXPECT_FALSE(m.moverOn); }
        if (m.time > t1 + 2.2) { EXPECT_TRUE(m.moverOn); }
        if (m.time < t1 + 2.1 && m.time >= t1) { EXPECT_EQ(m.cameraTarget, "Tutorial_Markers/Marker_1"); }
        if (m.time > t1 + 2.2) { EXPECT_EQ(m.cameraTarget, "Player"); }
        if (m.time < t1 + 4.1 || m.time > t1 + 6.2) { EXPECT_FALSE(m.dragHint); }
        if (m.time > t1 + 4.2 && m.time < t1 + 6.1) { EXPECT_TRUE(m.dragHint) << "the drag hint shows for 2 s"; }
    }
    const Moment& last = ms.back();
    EXPECT_NEAR(last.cameraX, last.playerX, 0.05f) << "back on the player";
    // Along z the camera keeps the level's follow offset from the player, while along x it lines
    // up with the player directly.
    EXPECT_NEAR(last.cameraZ, last.playerZ + last.followZ, 0.05f);
}

TEST(TutorialLevel, ANewPlayerHoldingADirectionWalksBeforeSevenAndAHalfSeconds) {
    // The first patient lies down by 2.2 s, so the tutorial's 3 s wait and 2.2 s swing end in time.
    const test::LevelFolder f("tutorial_first_minute");
    // The dump at 0.10 comes before the key goes down at 0.20, which gives a starting position
    // untouched by input. The n series begins at 0.20.
    f.run("0.10 dump " + f.path("m_0.json") + "\n0.20 key Horizontal -1\n" + dumpsOver(f, "n", 0.1, 7.5), 8);
    std::vector<Moment> ms = readOver(f, "n", 0.1, 7.5);
    // Put in front so that ms.front() is the position before the key. It has to happen before any
    // call to `first`, because inserting invalidates pointers into the vector.
    ms.insert(ms.begin(), read(f.dump("m_0.json")));
    const Moment* seated = first(ms, [](const Moment& m) { return m.anyPatientInBed; });
    ASSERT_NE(seated, nullptr);
    // This bound makes the title's figure work: 2.2 s to lie down, 3 s of waiting and 2.2 s of
    // camera swing come to 7.4 s, just under 7.5.
    EXPECT_LE(seated->time, 2.2 + 1e-6) << "the first patient lies down by 2.2 s";
    const Moment* moved = first(ms, [&](const Moment& m) { return std::fabs(m.playerX - ms.front().playerX) > 0.1f; });
    ASSERT_NE(moved, nullptr) << "the player never moved in 7.5 s";
    EXPECT_LT(moved->time, 7.5);
    // The key is held all this while, so it is the disabled mover that keeps the player still. A
    // sample with the mover on but no visible move yet would also fail.
    for (const Moment& m : ms)
        if (m.time < moved->time) { EXPECT_FALSE(m.moverOn) << m.time; }
}

TEST(TutorialLevel, PlayedWithGotosTheStepsGoZeroToFourAtTheirSites) {
    // Step 1's time, from a run without input: the gotos below do not change it.
    const test::LevelFolder watch("tutorial_times");
    watch.run(dumpsOver(watch, "w", 0, 10), 10.5);
    const std::vector<Moment> early = readOver(watch, "w", 0, 10);
    const Moment* one = first(early, [](const Moment& m) { return m.step == 1; });
    ASSERT_NE(one, nullptr);
    const double t1 = one->time;
    // The hint line says what is happening now, at each of the tutorial's moments.
    EXPECT_EQ(early.front().hint, "A PATIENT IS COMING IN") << "patient walking in";
    const Moment* lying = first(early, [](const Moment& m) { return m.anyPatientInBed; });
    ASSERT_NE(lying, nullptr);
    EXPECT_EQ(lying->step, 0);
    EXPECT_EQ(lying->hint, "THE PATIENT NEEDS A PILL") << "patient lying, the step not yet moved on";

    // To the pill dispenser from 1 s: the player stays put until the first swing is back.
    std::string script = "1.0 goto Hotspot_Pill 0.3\n";
    const test::LevelFolder p1("tutorial_p1");
    // The dump is written for 1.0 s too, yet the checks below expect it after t1 + 2.4: the
    // script's goto holds back the lines after it until the player arrives, so the dump's own time
    // is the arrival time.
    p1.run(script + "1.0 dump " + p1.path("arrive.json") + "\n", 30);
    const Moment arrive = read(p1.dump("arrive.json"));
    EXPECT_GT(arrive.time, t1 + 2.2 + 0.2) << "a walk of 3.5 units began only once the player was free";
    EXPECT_LT(arrive.time, t1 + 2.2 + 1.0);
    EXPECT_EQ(arrive.step, 1);
    const double tA = arrive.time;

    // The pill comes, then step 2; then to the bed.
    const test::LevelFolder p2("tutorial_p2");
    // The goto is set 0.05 s after the last dump so that the walk delays none of them. These lines
    // stay in `script` and name p2's folder, so the third run writes the same dumps there again,
    // after they have been read here.
    script += dumpsOver(p2, "a", tA, tA + 3.0) + num(tA + 3.05) + " goto Hospital/Beds/Bed_1 1.5\n";
    // The bed dump is added for this run only and is not carried over into the next script.
    p2.run(script + num(tA + 3.05) + " dump " + p2.path("bed.json") + "\n", 40);
    const std::vector<Moment> atPill = readOver(p2, "a", tA, tA + 3.0);
    const Moment* picked = first(atPill, [](const Moment& m) { return m.carried == 1; });
    const Moment* two = first(atPill, [](const Moment& m) { return m.step == 2; });
    ASSERT_TRUE(picked && two);
    EXPECT_NEAR(two->time - picked->time, 0.3, 0.15) << "step 2 comes 0.3 s after the pill is taken";
    EXPECT_EQ(picked->hint, "GIVE THE PILL TO THE PATIENT") << "pill in hand, before the step moves on";
    EXPECT_EQ(two->cameraTarget, "Tutorial_Markers/Marker_2");
    EXPECT_EQ(two->hint, "GIVE THE PILL TO THE PATIENT");
    EXPECT_EQ(atPill.back().carried, 1u) << "a hand limit of 1 takes no second pill";
    const Moment bed = read(p2.dump("bed.json"));
    EXPECT_EQ(bed.carried, 0u) << "the patient took the pill as the player came near";
    // Still 2 on arrival, because step 3 follows the treatment by 2.5 s.
    EXPECT_EQ(bed.step, 2);
    EXPECT_EQ(bed.hint, "WELL DONE: PATIENT HEALED") << "patient treated";
    // The arrival at the bed stands in for the moment of treatment, and the third script is timed
    // from it.
    const double tB = bed.time;

    // 2.5 s after the treatment, step 3; then, once the swing is back, to the cash desk's zone.
    const test::LevelFolder p3("tutorial_p3");
    // Step 3 at about tB + 2.5 plus a 2.2 s swing frees the player near tB + 4.7, so the walk is
    // asked for at tB + 4.8. The b dumps end at tB + 4.0, well before it.
    script += dumpsOver(p3, "b", tB, tB + 4.0) + num(tB + 4.8) + " goto Hospital/CashDesk/Cashier_Zone 0.3\n";
    // The c dumps stand after the goto and the desk dump, so they too wait for the arrival; that
    // is why each of them can be expected to show step 4.
    p3.run(script + num(tB + 4.8) + " dump " + p3.path("desk.json") + "\n" + dumpsOver(p3, "c", tB + 4.8, tB + 9.8), 60);
    const std::vector<Moment> atBed = readOver(p3, "b", tB, tB + 4.0);
    const Moment* three = first(atBed, [](const Moment& m) { return m.step == 3; });
    ASSERT_NE(three, nullptr);
    EXPECT_NEAR(three->time - tB, 2.5, 0.2) << "step 3 comes 2.5 s after the treatment";
    EXPECT_EQ(three->cameraTarget, "Tutorial_Markers/Marker_3");
    EXPECT_EQ(three->hint, "GO TO THE CASH DESK");
    EXPECT_EQ(atBed.back().step, 3) << "nothing ends the tutorial before the desk";
    EXPECT_TRUE(atBed.back().arrowShown);

    const Moment desk = read(p3.dump("desk.json"));
    EXPECT_EQ(desk.step, 4);
    EXPECT_TRUE(desk.cashier) << "the zone staffed the desk";
    EXPECT_EQ(desk.handLimit, 4) << "the stored hand limit";
    EXPECT_FALSE(desk.arrowShown);
    EXPECT_TRUE(desk.removeShown);
    EXPECT_EQ(desk.markers, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(desk.hint, "THE PATIENT PAYS YOU HERE") << "at the desk";
    EXPECT_FLOAT_EQ(desk.smoothSpeed, 0.5f);
    const std::vector<Moment> after = readOver(p3, "c", tB + 4.8, tB + 9.8);
    for (const Moment& m : after) {
        EXPECT_EQ(m.step, 4);
        EXPECT_EQ(m.cameraTarget, "Player");
        EXPECT_FALSE(m.dragHint);
    }
    EXPECT_NEAR(after.back().cameraX, after.back().playerX, 0.05f);
    EXPECT_NEAR(after.back().cameraZ, after.back().playerZ + after.back().followZ, 0.05f);
}

TEST(TutorialLevel, AStoredStepOfTwoStartsTheTutorialOver) {
    const test::LevelFolder f("tutorial_reset");
    // The store must be in the data folder before the run, since the game starts from it. It holds
    // a hand limit of 4, while the checks below expect 1 in play as the tutorial begins again.
    test::writeText(f.path("prefs.json"), R"({"format": 1, "int": {"FirstTime_Default_Value_SET": 100,
        "PLAYER_Hand_ITEM_LIMIT": 4, "GAME_INFO_TUTORIAL": 2}, "float": {}})");
    f.run("0.5 dump " + f.path("start.json") + "\n", 1);
    const Moment m = read(f.dump("start.json"));
    // The step is read from the dumped store, so this shows that the stored 2 is gone as well, not
    // just that the level behaves as if new.
    EXPECT_EQ(m.step, 0);
    EXPECT_EQ(m.cameraTarget, "Tutorial_Markers/Marker_0");
    EXPECT_FALSE(m.moverOn);
    EXPECT_EQ(m.handLimit, 1);
    EXPECT_TRUE(m.arrowShown);
    EXPECT_FALSE(m.removeShown);
    EXPECT_EQ(m.hint, "A PATIENT IS COMING IN");
}

TEST(TutorialLevel, AReturningPlayerStartsOnThePlayerAndWalksAtOnce) {
    const test::LevelFolder f("tutorial_done");
    f.storeReturning(R"("TOTAL_GAME_MONEY": 50)");
    // Both lines are due at 0.0, but the dump waits for the walk to end, so its time is how long
    // the walk took. Under 2 s leaves no room for the opening freeze, which lasts past t1 + 2.1 in
    // a first game.
    f.run("0.0 goto Hotspot_Pill 0.3\n0.0 dump " + f.path("pill.json") + "\n", 10);
    const Moment m = read(f.dump("pill.json"));
    EXPECT_LT(m.time, 2.0) << "no freeze";
    EXPECT_EQ(m.cameraTarget, "Player");
    EXPECT_FLOAT_EQ(m.smoothSpeed, 0.5f);
    EXPECT_FALSE(m.arrowShown);
    EXPECT_NE(m.hint, "A PATIENT IS COMING IN") << "no tutorial line: only the next goal, if any";
    EXPECT_EQ(m.markers, (std::vector<bool>{false, false, false, false}));
}

}  // namespace
}  // namespace wr
