#pragma once
// The navigation component types. Each describes its fields at the end of its own .cpp;
// registerNavTypes lists them in order.
#include "platform/level/component_registry.h"

namespace wr {

class NavAgent;
class NavFloor;
class NavObstacle;
class NavMeshSurface;

void describe(TypeBuilder<NavAgent>& type);
void describe(TypeBuilder<NavFloor>& type);
void describe(TypeBuilder<NavObstacle>& type);
void describe(TypeBuilder<NavMeshSurface>& type);

/// Registers NavAgent, NavFloor, NavObstacle and NavMeshSurface with their fields.
void registerNavTypes(ComponentRegistry& registry);

}  // namespace wr
