/*
 * Checks how much time an absence is credited with, and how durations and amounts are written out
 * for the player. A save time is kept as an int relative to kStoredClockEpoch, with 0 meaning no
 * save, so the cases convert to that form first and pass the current time unconverted.
 */
#include <gtest/gtest.h>

#include "game/away/away_card.h"
#include "game/away/away_clock.h"

namespace wr::game {
namespace {

TEST(AwayClock, TheTimePlayedFollowsTheClockRules) {
    const std::int64_t saved = kStoredClockEpoch + 1'000'000;
    const int stored = storedClock(saved);
    struct Case {
        const char* what;
        int lastSave;
        std::int64_t now;
        // Under 30 s counts as nothing and the credit stops at 28,800 s, so a week (604,800 s)
        // earns the same as eight hours.
        double played;
    } cases[] = {
        {"never saved", 0, saved + 3600, 0.0},
        {"the clock went backwards", stored, saved - 3600, 0.0},
        {"the same second", stored, saved, 0.0},
        {"under 30 s", stored, saved + 29, 0.0},
        {"30 s", stored, saved + 30, 30.0},
        {"two hours", stored, saved + 7200, 7200.0},
        {"eight hours", stored, saved + 8 * 3600, 8 * 3600.0},
        {"a week is eight hours", stored, saved + 7 * 24 * 3600, 8 * 3600.0},
    };
    for (const Case& c : cases) EXPECT_EQ(awaySeconds(c.lastSave, c.now), c.played) << c.what;
    EXPECT_EQ(unixFromStored(stored), saved);
    EXPECT_EQ(storedClock(kStoredClockEpoch - 5), 0);  // a clock set before 2024 keeps no time
}

TEST(AwayCard, FiguresReadAsTheScreenShowsThem) {
    EXPECT_EQ(awayDuration(7200), "2 H 00 MIN");
    // 11,159 s: the odd 59 seconds are dropped, not rounded up.
    EXPECT_EQ(awayDuration(3 * 3600 + 5 * 60 + 59), "3 H 05 MIN");
    EXPECT_EQ(awayDuration(12 * 60 + 30), "12 MIN");
    EXPECT_EQ(awayDuration(45), "45 S");
    EXPECT_EQ(groupedThousands(0), "0");
    EXPECT_EQ(groupedThousands(999), "999");
    EXPECT_EQ(groupedThousands(18780), "18,780");
    EXPECT_EQ(groupedThousands(1234567), "1,234,567");
}

}  // namespace
}  // namespace wr::game
