/*
 * Rebuilds walkable surfaces on request from a list that AddSurface or the described field fills.
 */
#include "game/hotspots/CNavigationBaker.h"

#include "game/hotspots/hotspot_types.h"

namespace wr::game {

void CNavigationBaker::BakeAll() {
    for (const Ref<NavMeshSurface>& s : surfaces)
        if (s) s->BuildNavMesh();
}

void CNavigationBaker::BakeLastSurface() {
    if (!surfaces.empty() && surfaces.back()) surfaces.back()->BuildNavMesh();
}

// Null and repeated surfaces are accepted: both bakes skip an empty entry, and BakeAll builds a
// surface listed twice two times.
void CNavigationBaker::AddSurface(NavMeshSurface* P_MeshSurface) {
    surfaces.push_back(Ref<NavMeshSurface>(P_MeshSurface));
}

void describe(TypeBuilder<CNavigationBaker>& type) { type.field("surfaces", &CNavigationBaker::surfaces); }

}  // namespace wr::game
