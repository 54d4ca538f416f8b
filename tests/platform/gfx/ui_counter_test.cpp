// The money counter's drawing: thousands grouped, a count up that lands exactly on the total,
// the gain on its own plate beside the total and never over it.
#include "platform/gfx/ui_counter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace wr::gfx {
namespace {

TEST(Counter, GroupsThousandsAndReadsOnlyPlainWholeNumbers) {
    // The edges are a sign, which must not count as a digit (no comma in -50), and LLONG_MIN,
    // whose magnitude does not fit a long long, so it cannot simply be negated and printed.
    const std::pair<long long, const char*> grouped[] = {
        {0, "0"},          {7, "7"},          {999, "999"},         {1000, "1,000"},
        {18780, "18,780"}, {100000, "100,000"}, {1234567, "1,234,567"}, {-50, "-50"},
        {-1234, "-1,234"}, {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : grouped) EXPECT_EQ(groupedDigits(value), text) << value;

    // Grouped text is refused, so what groupedDigits writes cannot be read back with readWhole. A
    // minus is accepted, but a plus or a leading space is not.
    const std::pair<const char*, bool> read[] = {
        {"18780", true}, {"-5", true}, {"0", true}, {"", false}, {"12a", false},
        {" 1", false},   {"+5", false}, {"MAX", false}, {"1,000", false},
    };
    for (const auto& [text, whole] : read) {
        long long v = -1;
        EXPECT_EQ(readWhole(text, &v), whole) << '"' << text << '"';
    }
}

// follow gives the roll a new total and the time it arrived; at tells what to draw at a given
// time. The checks ask for 60.0 and then for 1.1, so at has to work from the time of the last
// follow and not from the previous query.
TEST(Counter, CountsUpToANewTotalAndLandsExactlyOnIt) {
    CounterRoll roll;
    roll.follow(18000, 0.0);
    EXPECT_EQ(roll.at(0.1).shown, 18000) << "the first value is learnt, not counted to";
    EXPECT_EQ(roll.at(0.1).gain, 0);

    roll.follow(18780, 1.0);
    long long last = roll.at(1.0).shown;
    EXPECT_EQ(last, 18000) << "the count starts where the drawing was";
    for (int frame = 0; frame < 29; ++frame) {  // the frames of the count, 1/60 s apart
        const double t = 1.0 + frame / 60.0;
        const long long shown = roll.at(t).shown;
        // Equal is allowed because the value shown is whole and may repeat between frames, but it
        // may not step back.
        EXPECT_GE(shown, last) << t;
        EXPECT_LT(shown, 18780) << "not there before its time, at " << t;
        last = shown;
    }
    EXPECT_GT(roll.at(1.0 + CounterRoll::kCountSeconds * 0.5).shown, 18300) << "most of the way by half time";
    EXPECT_EQ(roll.at(1.0 + CounterRoll::kCountSeconds).shown, 18780);
    EXPECT_EQ(groupedDigits(roll.at(1.0 + CounterRoll::kCountSeconds).shown), "18,780");
    EXPECT_EQ(roll.at(60.0).shown, 18780) << "and stays";
    // The gain is the full 18780 - 18000 from the start; only the total counts up.
    EXPECT_EQ(roll.at(1.1).gain, 780);
    EXPECT_FLOAT_EQ(roll.at(1.1).gainOpacity, 1.0f);

    // A second payment mid-count: the count goes on from where it is, the gains add up.
    const long long mid = roll.at(1.2).shown;
    // Arrives 0.2 seconds into the first count. Both clocks start again from here, so the count
    // and the fading gain each get their full time from 1.2.
    roll.follow(18890, 1.2);
    EXPECT_EQ(roll.at(1.2).shown, mid);
    // 780 from the first payment, still showing, plus 110 from this one.
    EXPECT_EQ(roll.at(1.3).gain, 890);
    EXPECT_EQ(roll.at(1.2 + CounterRoll::kCountSeconds).shown, 18890);
    EXPECT_GT(roll.at(1.2 + CounterRoll::kGainSeconds - 0.1).gainOpacity, 0.0f) << "fading";
    EXPECT_LT(roll.at(1.2 + CounterRoll::kGainSeconds - 0.1).gainOpacity, 1.0f);
    EXPECT_EQ(roll.at(1.2 + CounterRoll::kGainSeconds).gain, 0) << "gone";

    // Spending counts down, shows no gain, and lands on the total too; a later rise shows only itself.
    roll.follow(17890, 10.0);
    EXPECT_EQ(roll.at(10.1).gain, 0);
    EXPECT_GT(roll.at(10.1).shown, 17890);
    EXPECT_EQ(roll.at(10.0 + CounterRoll::kCountSeconds).shown, 17890);
    roll.follow(18000, 20.0);
    // Only 18000 - 17890 = 110: the earlier 890 has run out and the spending is not set against
    // it.
    EXPECT_EQ(roll.at(20.1).gain, 110);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(Counter, TheGainSitsBesideTheTotalAndNeverOverIt) {
    struct Case {
        const char* name;
        Rect box;
        float digits;
        HAlign align;
        float screenWidth;
        // The side where the gain is expected. Right-aligned goes left, left-aligned goes right,
        // and centred or short of room goes below.
        enum { Left, Right, Below } where;
    };
    // The HUD's counter hangs from the top right: its plate grows leftwards and the gain goes left of it.
    const Case cases[] = {
        {"right-aligned at a phone's top right", {190, 780, 190, 32}, 60, HAlign::Right, 390, Case::Left},
        {"right-aligned with a long total", {190, 780, 190, 32}, 150, HAlign::Right, 390, Case::Left},
        {"right-aligned with no room left of it", {4, 780, 120, 32}, 100, HAlign::Right, 390, Case::Below},
        {"left-aligned: right of it", {10, 640, 200, 60}, 90, HAlign::Left, 1280, Case::Right},
        {"left-aligned with no room right of it", {1100, 640, 170, 60}, 150, HAlign::Left, 1280, Case::Below},
        {"centred: below it", {540, 640, 200, 60}, 90, HAlign::Centre, 1280, Case::Below},
        {"no screen given: beside as aligned", {1000, 640, 200, 60}, 90, HAlign::Right, 0, Case::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plate comes from the box, the digits' width and the alignment, and the gain is then
        // placed against that plate and not against the box. A long total can make the plate wider
        // than the box it started from.
        const CounterParts parts = counterParts(c.box, c.digits, c.align);
        EXPECT_FALSE(overlap(parts.coin, parts.digits)) << "the coin stands before the digits";
        EXPECT_GE(parts.digits.w, c.digits);
        // The aligned edge stays put whatever the total's length, so the plate grows only away
        // from it.
        if (c.align == HAlign::Right) {
            EXPECT_FLOAT_EQ(parts.plate.x + parts.plate.w, c.box.x + c.box.w);
        } else if (c.align == HAlign::Left) {
            EXPECT_FLOAT_EQ(parts.plate.x, c.box.x);
        }
        const float w = 70, h = c.box.h * 0.8f, gap = 4;
        // With left alignment at x 1100 and digits 150 wide, the plate reaches at least 1250. The
        // gap of 4 and the gain's 70 would end at 1324, past the screen's 1280, so the gain goes
        // below.
        const Rect gain = gainBeside(parts.plate, w, h, gap, c.align, c.screenWidth);
        EXPECT_FALSE(overlap(gain, parts.plate));
        EXPECT_FLOAT_EQ(gain.w, w);
        EXPECT_FLOAT_EQ(gain.h, h);
        // A width of 0 means the screen is not known: the gain keeps to its aligned side and there
        // are no bounds to check.
        if (c.screenWidth > 0) {
            EXPECT_GE(gain.x, 0.0f);
            EXPECT_LE(gain.x + gain.w, c.screenWidth);
        }
        switch (c.where) {
            case Case::Left: EXPECT_FLOAT_EQ(gain.x + gain.w + gap, parts.plate.x); break;
            case Case::Right: EXPECT_FLOAT_EQ(gain.x, parts.plate.x + parts.plate.w + gap); break;
            // Here y grows upwards, so below means the gain's top edge is one gap under the
            // plate's y.
            case Case::Below: EXPECT_FLOAT_EQ(gain.y + gain.h + gap, parts.plate.y); break;
        }
        if (c.where != Case::Below) {
            EXPECT_FLOAT_EQ(gain.centre().y, parts.plate.centre().y) << "level with it";
        }
    }
}

}  // namespace
}  // namespace wr::gfx
