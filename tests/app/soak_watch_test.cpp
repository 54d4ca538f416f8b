/*
 * Feeds made-up figures to the checks behind the soak run, without starting a game. Each check
 * answers with an empty string while its rule holds and with a line describing the break
 * otherwise. SoakWatch and StallWatch remember earlier samples, so each case starts with a new one
 * and the order of its samples matters; storedMoneyFits judges a single stored value against a
 * list of traced frames.
 */
#include <gtest/gtest.h>

#include "app/soak_watch.h"

namespace wr::app {
namespace {

// The figures agree with each other: 4 piles x 25 make the 100 collected, 50 + 100 - 30 gives a
// currency of 120, and both collider counts are 40. A case can then break one rule without
// touching the others.
SoakSample healthy(int minute) {
    SoakSample s;
    s.minute = minute;
    s.objects = 500;
    s.routines = 10;
    s.routineFrames = 12;
    s.colliders = s.worldColliders = 40;
    s.agents = 5;
    s.logLines = 7;
    s.hasGame = true;
    s.piles = 4;
    s.collected = 100;
    s.spent = 30;
    s.currency = 50 + 100 - 30;
    return s;
}

TEST(SoakWatch, EachBrokenInvariantIsNamedWithItsMinute) {
    struct Case {
        const char* name;
        void (*spoil)(SoakSample&);
        const char* expected;  // start of the failure line; empty: holds
    };
    // The limits are the steady figure plus a slack: 500 + 400 objects, 10 + 200 routines, 12 +
    // 200 routine frames, 40 + 200 colliders and 600 new log lines, so each failing case is one
    // past its limit. Both collider counts rise together, or the leak check would be the one to
    // answer. The odd pile raises currency along with collected, so the balance still holds at 125
    // and the pile count gives it away.
    const Case cases[] = {
        {"healthy", [](SoakSample&) {}, ""},
        {"objects within the slack", [](SoakSample& s) { s.objects = 500 + 400; }, ""},
        {"objects past it", [](SoakSample& s) { s.objects = 500 + 401; }, "objects unbounded at minute 12: 901 live"},
        {"routines", [](SoakSample& s) { s.routines = 211; }, "routines unbounded at minute 12"},
        {"routine frames", [](SoakSample& s) { s.routineFrames = 213; }, "routine frames unbounded at minute 12: 213"},
        {"colliders", [](SoakSample& s) { s.colliders = s.worldColliders = 241; }, "colliders unbounded at minute 12"},
        {"world keeps a collider", [](SoakSample& s) { s.worldColliders = 41; },
         "collider leak at minute 12: 41 in the physics world, 40"},
        {"log spam", [](SoakSample& s) { s.logLines = 7 + 601; }, "log growing at minute 12: 601 lines"},
        {"money from nowhere", [](SoakSample& s) { s.currency += 1; },
         "money not conserved at minute 12: currency 121 but 50 + 100 collected - 30 spent = 120"},
        {"a pile paying odd money", [](SoakSample& s) { s.collected += 5, s.currency += 5; },
         "money not conserved at minute 12: 105 collected but 4 piles x 25 = 100"},
        {"game gone", [](SoakSample& s) { s.hasGame = false; }, "no game at minute 12"},
    };
    for (const Case& c : cases) {
        SoakWatch watch({});
        for (int m = 1; m <= 10; ++m) ASSERT_EQ(watch.check(healthy(m)), "") << c.name;
        // Minute 11 settles the log count; minute 12 is spoilt.
        ASSERT_EQ(watch.check(healthy(11)), "") << c.name;
        SoakSample s = healthy(12);
        c.spoil(s);
        const std::string line = watch.check(s);
        // An empty expected text is a prefix of every line, so the cases that must hold need a
        // comparison of their own.
        if (*c.expected == '\0') {
            EXPECT_EQ(line, "") << c.name;
        } else {
            EXPECT_EQ(line.rfind(c.expected, 0), 0u) << c.name << ": " << line;
        }
    }
}

TEST(SoakWatch, TheWarmUpSetsTheBoundAndItsOwnPeaksCountForIt) {
    SoakWatch watch({});
    for (int m = 1; m <= 10; ++m) {
        SoakSample s = healthy(m);
        if (m == 7) s.objects = 800;  // a busy moment while the hospital fills
        ASSERT_EQ(watch.check(s), "");
    }
    // The peak of 800 in minute 7 sets the bound, not the usual 500: 800 + 400 = 1200 still holds
    // long afterwards, and 1201 does not. The high-water mark counts the failing sample too.
    SoakSample later = healthy(30);
    later.objects = 1200;
    EXPECT_EQ(watch.check(later), "");
    later.objects = 1201;
    EXPECT_NE(watch.check(later), "");
    EXPECT_EQ(watch.objectsHighWater(), 1201u);
}

TEST(StoredMoney, AfterAKillTheFileHoldsAFrameSinceTheLastConfirmedWrite) {
    // Loaded 50; frames traced with the serial their snapshot takes (frame 3 changed nothing).
    const std::vector<TracedFrame> frames{{75, 1}, {100, 2}, {100, 3}, {125, 3}, {150, 4}, {175, 5}};
    // Two frames carry serial 3, because the unchanged one made no snapshot and left the number to
    // the next. Snapshot 3 therefore holds 125, not 100, and with 3 confirmed the file may hold
    // 125, 150 or 175. With nothing confirmed, the loaded 50 and every traced value fit.
    const struct {
        const char* name;
        int stored;
        std::uint64_t written;
        bool fits;
    } cases[] = {
        {"the last frame's write in place", 175, 5, true},
        {"the writer behind: later frames not yet on disk", 125, 3, true},
        {"confirmed 3, then the write of 4 landed before the kill", 150, 3, true},
        {"older than the confirmed write", 100, 3, false},
        {"nothing confirmed: still the loaded file", 50, 0, true},
        {"nothing confirmed: any traced frame", 100, 0, true},
        {"ahead of the game is no better than behind", 200, 4, false},
        {"a value the game never had", 110, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedMoneyFits(c.stored, 50, frames, c.written).empty(), c.fits) << c.name;
    EXPECT_EQ(storedMoneyFits(100, 50, frames, 3),
              "stored 100, but since the write the writer last confirmed (snapshot 3) the game had only values from "
              "125 to 175 and never this one");
}

// The limit itself counts as a stall: 180 s fails and 179 s does not. Each treatment restarts the
// wait, so gaps of 170 s pass although 340 s go by in all. Beds that fill at 100 have waited 179 s
// at 279.
TEST(StallWatch, NobodyTreatedForTheLimitWhileBedsHoldPatientsAndTheHelperWorksFails) {
    struct Step { double now; int treated; bool bedsHeld; bool helperHired; };
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool fails;  // at the last step
    } cases[] = {
        {"treating now and then", {{0, 0, true, true}, {170, 1, true, true}, {340, 2, true, true}}, false},
        {"nobody for 180 s", {{0, 3, true, true}, {100, 3, true, true}, {180, 3, true, true}}, true},
        {"179 s is not yet", {{0, 3, true, true}, {179, 3, true, true}}, false},
        {"empty beds: nothing to treat", {{0, 3, false, true}, {500, 3, false, true}}, false},
        {"no helper: waiting for the player is no stall", {{0, 3, true, false}, {500, 3, true, false}}, false},
        {"the clock starts when beds fill", {{0, 3, false, true}, {100, 3, true, true}, {279, 3, true, true}}, false},
    };
    for (const auto& c : cases) {
        StallWatch watch(180.0);
        std::string last;
        // Each answer replaces the one before, so the case is judged by its last step.
        for (const Step& st : c.steps) last = watch.check({st.now, st.treated, st.bedsHeld, st.helperHired});
        EXPECT_EQ(!last.empty(), c.fails) << c.name << ": " << last;
    }
    StallWatch off(0.0);
    EXPECT_TRUE(off.check({0, 0, true, true}).empty());
    EXPECT_TRUE(off.check({10000, 0, true, true}).empty()) << "0 seconds: not checked";
    // The wait counts from the first sample at 20, not from zero, so 200 is exactly 180 s later.
    StallWatch watch(180.0);
    watch.check({20, 7, true, true});
    EXPECT_EQ(watch.check({200, 7, true, true}),
              "stalled at 200 s: nobody treated for 180 s while beds hold patients and the helper is hired (7 treated in all)");
}

}  // namespace
}  // namespace wr::app
