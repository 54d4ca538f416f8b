/*
 * Forwards a component's calls to the engine's SceneNavigation: BuildNavMesh builds at once and
 * reports the result, a rebuild request merely marks the surface dirty, and without such a system
 * the calls yield nothing, false or 0.
 */
#include "platform/nav/nav_mesh_surface.h"

#include "platform/engine/engine.h"
#include "platform/nav/nav_registry.h"
#include "platform/nav/scene_navigation.h"

namespace wr {

void RequestWalkableRebuild(Engine& engine) {
    if (SceneNavigation* nav = SceneNavigation::of(engine)) nav->markDirty();
}

bool NavMeshSurface::BuildNavMesh() {
    SceneNavigation* nav = SceneNavigation::of(engine());
    return nav && nav->rebuild(engine());
}

int NavMeshSurface::polyCount() const {
    const SceneNavigation* nav = SceneNavigation::of(engine());
    return nav ? nav->surface().polyCount() : 0;
}

void describe(TypeBuilder<NavMeshSurface>& type) {
    type.shown<int>("polyCount", [](const NavMeshSurface& s) { return s.polyCount(); });
}

}  // namespace wr
