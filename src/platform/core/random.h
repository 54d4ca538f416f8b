#pragma once
// The one seedable random source (PCG32), identical on every platform for a given seed.
#include <cstdint>

namespace wr {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint32_t next();
    /// Uniform integer in [minInclusive, maxExclusive); an empty range [a, a) gives a.
    int range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float rangeFloat(float minInclusive, float maxInclusive);

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace wr
