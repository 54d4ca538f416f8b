#pragma once
// Lists refilled every step (sensing hits) keep the room of their most crowded moment. These
// give it back once the crowd has gone, without reallocating on every step that is only quieter.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace wr::game {

/// Steps in a row a list must use under a quarter of its room before the room is given back (1 s of physics steps).
inline constexpr int kCalmStepsBeforeShrink = 50;

/// Call once per refill with the list's size and room; true when the room should now shrink.
/// Room of up to twice `floor` is always kept; `calmSteps` is the caller's own counter.
inline bool timeToShrink(std::size_t size, std::size_t capacity, std::size_t floor, int& calmSteps) {
    if (capacity <= 2 * floor || size * 4 > capacity) {
        calmSteps = 0;
        return false;
    }
    if (++calmSteps < kCalmStepsBeforeShrink) return false;
    calmSteps = 0;
    return true;
}

/// The room after shrinking a list holding `size`: twice that, and never below `floor`.
inline std::size_t shrunkRoom(std::size_t size, std::size_t floor) { return std::max(floor, 2 * size); }

/// Moves the list into new storage with room for `room` entries (or its size, if more).
template <class T>
void shrinkRoomTo(std::vector<T>& list, std::size_t room) {
    std::vector<T> smaller;
    smaller.reserve(std::max(room, list.size()));
    std::move(list.begin(), list.end(), std::back_inserter(smaller));
    list.swap(smaller);
}

}  // namespace wr::game
