#include "platform/physics/pair_sort.h"

#include <algorithm>
#include <bit>

namespace wr::physics {

namespace {
constexpr std::size_t kFewPairs = 64;  // below this a comparison sort is cheaper
constexpr int kDigitBits = 11;
constexpr std::uint32_t kDigits = 1u << kDigitBits;
}  // namespace

void PairSorter::sort(std::vector<TriggerPair>& pairs) {
    const std::size_t n = pairs.size();
    std::uint64_t largest = 0;
    for (const TriggerPair& p : pairs) largest = std::max(largest, p.serialB);
    // Both serials in one 64-bit key needs them under 2^32: billions of colliders made.
    if (n < kFewPairs || largest >> 32 != 0) {
        std::sort(pairs.begin(), pairs.end(), pairBefore);
        return;
    }
    // The serials side by side in as few bits as the largest needs: fewer digits to sort by.
    const int width = std::bit_width(largest);
    keyed_.resize(n);
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        keyed_[i] = {pairs[i].serialA << width | pairs[i].serialB, static_cast<std::uint32_t>(i)};
        differ |= keyed_[i].key ^ keyed_[0].key;
    }
    // Least significant digit first, skipping digits every key shares.
    spare_.resize(n);
    counts_.resize(kDigits);
    for (int shift = 0; shift < 64; shift += kDigitBits) {
        if (((differ >> shift) & (kDigits - 1)) == 0) continue;
        std::fill(counts_.begin(), counts_.end(), 0u);
        for (const Keyed& k : keyed_) ++counts_[(k.key >> shift) & (kDigits - 1)];
        std::uint32_t sum = 0;
        for (std::uint32_t& c : counts_) {
            const std::uint32_t here = c;
            c = sum;
            sum += here;
        }
        for (const Keyed& k : keyed_) spare_[counts_[(k.key >> shift) & (kDigits - 1)]++] = k;
        keyed_.swap(spare_);
    }
    sorted_.resize(n);
    for (std::size_t i = 0; i < n; ++i) sorted_[i] = pairs[keyed_[i].at];
    pairs.swap(sorted_);
}

}  // namespace wr::physics
