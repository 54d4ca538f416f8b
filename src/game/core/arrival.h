#pragma once
// The one arrival rule every walker follows: its agent is on, and some of its path, but less
// than `radius`, is left. A remaining distance of exactly 0 means no path, not "there".
#include "platform/nav/nav_agent.h"

namespace wr::game {

/// Agent active and enabled with a remaining distance strictly between 0 and `radius` (units).
inline bool AgentHasArrived(const NavAgent* agent, float radius) {
    if (!agent || !agent->isActiveAndEnabled()) return false;
    const float d = agent->remainingDistanceWithin(radius);
    return d > 0.0f && d < radius;
}

}  // namespace wr::game
