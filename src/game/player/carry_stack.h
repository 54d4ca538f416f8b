#pragma once
// The carry-stack rule every carrier of treatment items follows: a column under its carry
// point, from -0.8 upward in steps of 0.45.
#include "platform/core/game_object.h"

namespace wr::game {

inline constexpr float kFirstCarriedItemY = -0.8f;  ///< local height of the bottom item
inline constexpr float kCarriedItemStep = 0.45f;    ///< height between stacked items

/// Puts `item` on top of the column: a child of `carryParent` at local (0, nextY, 0) with no
/// turn of its own; `nextY` then rises by `step`.
inline void PutOnCarryStack(GameObject& item, GameObject* carryParent, float& nextY, float step) {
    item.setParent(carryParent, false);
    item.setLocalPosition({0.0f, nextY, 0.0f});
    item.setLocalRotation(Quat{});
    nextY += step;
}

/// Places every carried item again from the bottom, in list order, so the column closes the gap
/// a hand-over left; `nextY` ends one step above the top item.
template <class Items>
void RestackCarried(const Items& items, float& nextY, float step) {
    nextY = kFirstCarriedItemY;
    for (const auto& ref : items) {
        if (auto* item = ref.get()) item->object().setLocalPosition({0.0f, nextY, 0.0f});
        nextY += step;
    }
}

}  // namespace wr::game
