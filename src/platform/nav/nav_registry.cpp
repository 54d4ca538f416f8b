/*
 * Adds the navigation components in a fixed order, under text names that renaming a C++ class
 * would not change.
 */
#include "platform/nav/nav_registry.h"

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_surface.h"

namespace wr {

void registerNavTypes(ComponentRegistry& r) {
    addType<NavAgent>(r, "NavAgent");
    addType<NavFloor>(r, "NavFloor");
    addType<NavObstacle>(r, "NavObstacle");
    addType<NavMeshSurface>(r, "NavMeshSurface");
}

}  // namespace wr
