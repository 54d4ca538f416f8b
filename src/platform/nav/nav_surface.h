#pragma once
// A walkable surface built from plain boxes; rebuildable while crowds walk on it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/nav/nav_types.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace wr::nav {

class NavSurface {
public:
    NavSurface();
    ~NavSurface();
    NavSurface(const NavSurface&) = delete;
    NavSurface& operator=(const NavSurface&) = delete;

    /// Builds (or rebuilds) the surface; on failure keeps the previous one and sets a one-line `error`.
    bool build(const NavBuildInput& input, std::string* error);
    /// Drops the surface; agents on it leave their crowds until the next build.
    void clear();

    bool empty() const { return mesh_ == nullptr; }
    /// Changes on every successful build and on clear; crowds use it to notice a rebuild.
    std::uint32_t generation() const { return generation_; }
    int polyCount() const { return polyCount_; }

    /// Closest surface point to `p` inside the box `p` ± `halfExtents` (units), if any.
    std::optional<Vec3> nearestPoint(Vec3 p, Vec3 halfExtents = {2.0f, 4.0f, 2.0f}) const;
    /// True when `p` lies straight above or below the surface, at most `heightTolerance` units away.
    bool isWalkable(Vec3 p, float heightTolerance = 1.0f) const;
    /// Length along the shortest path between the surface points nearest `from` and `to` (units).
    std::optional<float> pathLength(Vec3 from, Vec3 to) const;

    /// Surface heights sit this far above the floor tops they came from (units).
    float heightBias() const { return heightBias_; }

    // For crowds on this surface.
    dtNavMesh* detourMesh() const { return mesh_.get(); }
    dtNavMeshQuery* detourQuery() const { return query_.get(); }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    struct MeshDeleter { void operator()(dtNavMesh* p) const; };
    struct QueryDeleter { void operator()(dtNavMeshQuery* p) const; };

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::uint32_t generation_ = 0;
    int polyCount_ = 0;
    float heightBias_ = 0.0f;
};

}  // namespace wr::nav
