#pragma once
// The level's walkable surface as game code sees it. A level has one surface: every active
// NavFloor minus every active NavObstacle; building any NavMeshSurface rebuilds that one.
#include "platform/core/component.h"

namespace wr {

class Engine;

/// The walkable geometry changed (a floor or an obstacle switched on or off): the surface is
/// rebuilt once, in the next navigation phase. Nothing without a navigation system.
void RequestWalkableRebuild(Engine& engine);

class NavMeshSurface : public Component {
public:
    /// Rebuilds the scene's surface now; false without a navigation system or when the build failed.
    bool BuildNavMesh();
    /// Polygons of the scene's surface; 0 when there is none.
    int polyCount() const;
};

}  // namespace wr
