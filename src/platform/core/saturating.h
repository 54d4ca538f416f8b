#pragma once
// Counters that stop at the ends of their type instead of wrapping.
#include <climits>

namespace wr {

/// a + b, held to [INT_MIN, INT_MAX].
constexpr int saturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace wr
