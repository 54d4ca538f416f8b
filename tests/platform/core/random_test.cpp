/*
 * Checks that Random repeats itself for equal seeds and that range(a, b) includes a and excludes
 * b.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"

namespace wr {
namespace {

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int v = a.range(3, 9);
        EXPECT_EQ(v, b.range(3, 9));
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 9);
    }
}

TEST(Random, EmptyRangeGivesItsStart) {
    Random r(7);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(Random, EveryValueOfASmallRangeTurnsUp) {
    Random r(1);
    int seen[4] = {};
    for (int i = 0; i < 400; ++i) ++seen[r.range(0, 4)];
    // 400 draws over four values average 100 each; 50 leaves room for chance.
    for (int count : seen) EXPECT_GT(count, 50);
}

}  // namespace
}  // namespace wr
