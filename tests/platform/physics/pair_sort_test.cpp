// Pairs come out in creation order whatever path the sorter takes: digits of the serials a game
// makes, the long keys of serials past 2^30, a plain sort for a few.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/random.h"
#include "platform/physics/pair_sort.h"

namespace wr::physics {
namespace {

TEST(PairSort, PutsPairsInCreationOrderOnEveryPath) {
    struct Case {
        const char* what;
        int count;
        std::uint64_t firstSerial;  // serials drawn from here to here + 5,000
    };
    PairSorter sorter;  // one sorter for all: buffers left from a larger sort must not leak
    for (const Case& c : {Case{"a few", 40, 1}, Case{"a crowd", 20000, 1}, Case{"serials past 2^30", 3000, 1ull << 30},
                          Case{"a crowd again", 5000, 100}}) {
        SCOPED_TRACE(c.what);
        Random rng(5);
        std::vector<TriggerPair> pairs;
        for (int i = 0; i < c.count; ++i) {
            TriggerPair p;
            const auto x = c.firstSerial + static_cast<std::uint64_t>(rng.range(0, 5000));
            const auto y = c.firstSerial + static_cast<std::uint64_t>(rng.range(0, 5000));
            p.serialA = std::min(x, y);
            p.serialB = std::max(x, y) + 1;
            p.a.index = static_cast<std::uint32_t>(i);  // tells apart equal serial pairs
            pairs.push_back(p);
        }
        std::vector<TriggerPair> want = pairs;
        std::stable_sort(want.begin(), want.end(), pairBefore);
        sorter.sort(pairs);
        ASSERT_EQ(pairs.size(), want.size());
        EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end(), pairBefore));
        // The same pairs, each once.
        std::vector<std::uint32_t> got;
        for (const TriggerPair& p : pairs) got.push_back(p.a.index);
        std::sort(got.begin(), got.end());
        for (std::uint32_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], i);
    }
}

}  // namespace
}  // namespace wr::physics
