#pragma once
// The figures' animator parameters, each hashed once here rather than at every use.
#include "platform/anim/animator.h"

namespace wr::anim {

inline constexpr AnimParam kIsRunning{"IsRunning"};
inline constexpr AnimParam kIsWalking{"IsWalking"};
inline constexpr AnimParam kIsCarrying{"IsCarrying"};
inline constexpr AnimParam kIsPicked{"IsPicked"};
inline constexpr AnimParam kIsSick{"IsSick"};
inline constexpr AnimParam kIsPale{"IsPale"};
inline constexpr AnimParam kIsTreated{"IsTreated"};
inline constexpr AnimParam kIsPaying{"IsPaying"};
inline constexpr AnimParam kIsLeaving{"IsLeaving"};

}  // namespace wr::anim
