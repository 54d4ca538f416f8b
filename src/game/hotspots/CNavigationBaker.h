#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/nav/nav_mesh_surface.h"

namespace wr::game {

/// The list of walkable surfaces and the means to rebuild them now. A purchase does not call it:
/// the floors and obstacles a bed or a room switches on ask for a rebuild (RequestWalkableRebuild),
/// which the next navigation phase makes; these operations make the same rebuild at once.
class CNavigationBaker : public Component {
public:
    std::vector<Ref<NavMeshSurface>> surfaces;

    /// Rebuilds every surface of the list, in list order.
    void BakeAll();
    /// Rebuilds only the last surface of the list; nothing when the list is empty.
    void BakeLastSurface();
    /// Appends a surface to the list.
    void AddSurface(NavMeshSurface* P_MeshSurface);
};

}  // namespace wr::game
