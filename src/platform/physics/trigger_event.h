#pragma once
// What trigger resolution reports for one pair of colliders in one physics step.
#include <cstdint>

#include "platform/physics/collider_id.h"

namespace wr::physics {

enum class TriggerPhase : std::uint8_t { Enter, Stay, Exit };

/// `a` is the earlier-created collider of the pair; the owner tells both sides.
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId a{};
    ColliderId b{};
    std::uint64_t userDataA = 0;
    std::uint64_t userDataB = 0;
};

/// A pair that overlapped at the last resolution, kept in creation order of (a, b).
struct TriggerPair {
    ColliderId a{};
    ColliderId b{};
    std::uint64_t serialA = 0;  // creation number of a, smaller than serialB
    std::uint64_t serialB = 0;
};

constexpr bool pairBefore(const TriggerPair& x, const TriggerPair& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
}

}  // namespace wr::physics
