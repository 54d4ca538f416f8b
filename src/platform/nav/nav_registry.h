#pragma once
#include "platform/level/component_registry.h"

namespace wr {

/// Registers NavAgent, NavFloor, NavObstacle and NavMeshSurface with their fields.
void registerNavTypes(ComponentRegistry& registry);

}  // namespace wr
