/*
 * A 64-bit state steps by multiply and add, and each output is scrambled from the state before the
 * step; the ranges are built on next().
 */
#include "platform/core/random.h"

namespace wr {

void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through all 2^64 values.
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // When rot is 0 the mask turns a shift by 32, which is undefined for this type, into a shift
    // by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the result unbiased for spans that do not divide 2^32.
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
    // limit is 2^32 mod span: for span 6 it is 4, so draws 0 to 3 are redrawn and the rest split
    // evenly.
    std::uint32_t r = next();
    while (r < limit) r = next();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + r % span);
}

float Random::rangeFloat(float minInclusive, float maxInclusive) {
    const float unit = static_cast<float>(next() >> 8) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

}  // namespace wr
