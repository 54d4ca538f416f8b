#pragma once
// The level's walkable surface as game code sees it. A level has one surface: every active
// NavFloor minus every active NavObstacle; building any NavMeshSurface rebuilds that one.
#include "platform/core/component.h"

namespace wr {

class NavMeshSurface : public Component {
public:
    /// Rebuilds the scene's surface now; false without a navigation system or when the build failed.
    bool BuildNavMesh();
    /// Polygons of the scene's surface; 0 when there is none.
    int polyCount() const;
};

}  // namespace wr
