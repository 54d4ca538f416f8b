/*
 * Turns floor boxes into a Detour mesh and answers point and path questions on it. build prepares
 * a new mesh and query in locals and swaps them in only when both are ready, so a failure leaves
 * the current surface in use. Lookups raise their points by heightBias_ before searching, and
 * nearestPoint lowers its result again, so callers work in floor-top heights. Without a query they
 * report nothing found.
 */
#include "platform/nav/nav_surface.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "platform/nav/nav_mesh_build.h"

namespace wr::nav {
namespace {
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxStraight = 128;
// Squared distance, so 1e-4 allows a horizontal gap of 0.01 units.
constexpr float kOnEdgeSq = 1e-4f;
}  // namespace

void NavSurface::MeshDeleter::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavSurface::QueryDeleter::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }

NavSurface::NavSurface() : filter_(std::make_unique<dtQueryFilter>()) {}
NavSurface::~NavSurface() = default;

bool NavSurface::build(const NavBuildInput& input, std::string* error) {
    NavMeshData data;
    if (!buildNavMeshData(input, &data, error)) return false;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh takes over the tile bytes and frees them along with itself.
    if (!mesh || dtStatusFailed(mesh->init(data.bytes, data.size, DT_TILE_FREE_DATA))) {
        if (!mesh) dtFree(data.bytes);
        if (error) *error = "navigation build: could not set up the navigation mesh";
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
        if (error) *error = "navigation build: could not set up path queries";
        return false;
    }
    // Queries first: the old query must never point at a freed mesh.
    query_ = std::move(query);
    mesh_ = std::move(mesh);
    polyCount_ = data.polyCount;
    // A cell height of 0.2 gives a bias of 0.1 units.
    heightBias_ = input.settings.cellHeight * kHeightBiasCells;
    ++generation_;
    return true;
}

void NavSurface::clear() {
    // Clearing an empty surface keeps the generation, so crowds see no false rebuild.
    if (!mesh_) return;
    query_.reset();
    mesh_.reset();
    polyCount_ = 0;
    ++generation_;
}

std::optional<Vec3> NavSurface::nearestPoint(Vec3 p, Vec3 halfExtents) const {
    if (!query_) return std::nullopt;
    // With a bias of 0.1, a point at height 0 is searched for at 0.1, and a hit at 0.1 is returned
    // as 0.
    const float center[3] = {p.x, p.y + heightBias_, p.z};
    const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    float pt[3] = {0, 0, 0};
    if (dtStatusFailed(query_->findNearestPoly(center, ext, filter_.get(), &ref, pt)) || ref == 0)
        return std::nullopt;
    return Vec3{pt[0], pt[1] - heightBias_, pt[2]};
}

bool NavSurface::isWalkable(Vec3 p, float heightTolerance) const {
    if (!query_) return false;
    const float center[3] = {p.x, p.y + heightBias_, p.z};
    // The narrow box only gathers candidate polygons; the hit must still lie within 0.01 units
    // sideways to count.
    const float ext[3] = {0.05f, heightTolerance, 0.05f};
    dtPolyRef ref = 0;
    float pt[3] = {0, 0, 0};
    if (dtStatusFailed(query_->findNearestPoly(center, ext, filter_.get(), &ref, pt)) || ref == 0)
        return false;
    // A point on a border edge counts, so anything nearestPoint returns is walkable.
    const float dx = pt[0] - center[0], dz = pt[2] - center[2];
    return dx * dx + dz * dz <= kOnEdgeSq && std::fabs(pt[1] - center[1]) <= heightTolerance;
}

std::optional<float> NavSurface::pathLength(Vec3 from, Vec3 to) const {
    if (!query_) return std::nullopt;
    const float ext[3] = {2.0f, 4.0f, 2.0f};
    const float a[3] = {from.x, from.y + heightBias_, from.z};
    const float b[3] = {to.x, to.y + heightBias_, to.z};
    dtPolyRef ra = 0, rb = 0;
    float pa[3] = {0, 0, 0}, pb[3] = {0, 0, 0};
    query_->findNearestPoly(a, ext, filter_.get(), &ra, pa);
    query_->findNearestPoly(b, ext, filter_.get(), &rb, pb);
    if (ra == 0 || rb == 0) return std::nullopt;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    // findPath also succeeds with a partial path, so the last polygon is checked: unlike
    // measurePath, this method gives no length for a goal it cannot reach.
    if (dtStatusFailed(query_->findPath(ra, rb, pa, pb, filter_.get(), polys, &npolys, kMaxPathPolys)) ||
        npolys == 0 || polys[npolys - 1] != rb)
        return std::nullopt;
    float pts[kMaxStraight * 3];
    int npts = 0;
    if (dtStatusFailed(query_->findStraightPath(pa, pb, polys, npolys, pts, nullptr, nullptr, &npts, kMaxStraight)))
        return std::nullopt;
    float len = 0.0f;
    for (int i = 1; i < npts; ++i)
        len += distance(Vec3{pts[i * 3 - 3], pts[i * 3 - 2], pts[i * 3 - 1]}, Vec3{pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
    return len;
}

}  // namespace wr::nav
