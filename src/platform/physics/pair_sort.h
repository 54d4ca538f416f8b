#pragma once
// Puts trigger pairs in creation order (pairBefore) in time linear in their number: a crowd's
// thousands of pairs each step would otherwise spend more on sorting than on finding them.
#include <cstdint>
#include <vector>

#include "platform/physics/trigger_event.h"

namespace wr::physics {

class PairSorter {
public:
    /// Sorts `pairs` by pairBefore; equal pairs keep no particular order.
    void sort(std::vector<TriggerPair>& pairs);

private:
    struct Keyed {
        std::uint64_t key = 0;  // serialA above, serialB below
        std::uint32_t at = 0;   // position in the input
    };
    std::vector<Keyed> keyed_;
    std::vector<Keyed> spare_;
    std::vector<std::uint32_t> counts_;
    std::vector<TriggerPair> sorted_;
};

}  // namespace wr::physics
