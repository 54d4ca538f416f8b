/*
 * Turns floor and obstacle boxes into the data of a one-tile Detour mesh, with Recast doing the
 * voxel work. The build checks its input, rasterises the floor tops, cuts out obstacles and the
 * agents' margin, then goes from regions to outlines, polygons and height detail. Each stage reads
 * what an earlier one left, so their order is fixed. The grid size functions measure the same box
 * outlines to keep the cost within limits. A failed build returns false with a reason and leaves
 * the output untouched.
 */
#include "platform/nav/nav_mesh_build.h"

#include <Recast.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/math/quat.h"

namespace wr::nav {
namespace {

// Recast objects must go back through Recast's own free functions; these deleters let each early
// return in the build release what it holds.
struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Zero extents pass, so a flat floor or obstacle is valid; NaN, infinite and negative ones do not.
bool boxValid(const NavBox& b) {
    return finite(b.center) && finite(b.halfExtents) && std::isfinite(b.yawDegrees) &&
           b.halfExtents.x >= 0.0f && b.halfExtents.y >= 0.0f && b.halfExtents.z >= 0.0f;
}

// Corners of a box's horizontal outline at height y, counter-clockwise seen from above.
void outline(const NavBox& b, float y, Vec3 out[4]) {
    const Quat turn = angleAxis(b.yawDegrees, Vec3::up());
    const float hx = b.halfExtents.x, hz = b.halfExtents.z;
    const Vec3 local[4] = {{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}};
    for (int i = 0; i < 4; ++i) {
        out[i] = b.center + turn.rotate(local[i]);
        out[i].y = y;
    }
}

// Returns false so that a caller can report and leave in one statement; a null `error` drops the
// text.
bool fail(std::string* error, const char* line) {
    if (error) *error = line;
    return false;
}

// Cell sizes must be above 0 because makeConfig divides by them, and Detour polygons have a fixed
// vertex capacity. The comparisons are written so that a NaN in a checked setting fails too.
bool settingsValid(const NavBuildSettings& s) {
    return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentRadius >= 0.0f &&
           s.agentHeight > 0.0f && s.agentMaxClimb >= 0.0f && s.vertsPerPoly >= 3 &&
           s.vertsPerPoly <= DT_VERTS_PER_POLYGON && s.agentMaxSlopeDegrees > 0.0f &&
           s.agentMaxSlopeDegrees < 90.0f;
}

rcConfig makeConfig(const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more able than the real one. With cell height 0.3, height 2.0 becomes 7 cells and climb 0.4
    // becomes 1; with cell size 0.2, radius 0.5 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Region sizes are given as the side of a square in cells, while Recast wants an area: 8
    // becomes 64.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    // The distance is in cells and Recast takes units: 6 at cell size 0.2 gives 1.2. Below 0.9 it
    // becomes 0, which turns interior height sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    return cfg;
}

// Top faces of the floors as triangles facing up; grows the build bounds around them.
void floorTriangles(const NavBuildInput& in, std::vector<float>& verts, std::vector<int>& tris,
                    float bmin[3], float bmax[3]) {
    for (const NavBox& f : in.floors) {
        Vec3 c[4];
        outline(f, f.center.y + f.halfExtents.y, c);
        // `verts` is a flat list of x, y, z, so a third of its length is the index of this floor's
        // first corner.
        const int base = static_cast<int>(verts.size() / 3);
        for (const Vec3& v : c) {
            verts.insert(verts.end(), {v.x, v.y, v.z});
            bmin[0] = std::min(bmin[0], v.x); bmin[1] = std::min(bmin[1], v.y); bmin[2] = std::min(bmin[2], v.z);
            bmax[0] = std::max(bmax[0], v.x); bmax[1] = std::max(bmax[1], v.y); bmax[2] = std::max(bmax[2], v.z);
        }
        // Recast only calls a triangle walkable when cross(v1-v0, v2-v0) points up.
        const bool up = cross(c[1] - c[0], c[2] - c[0]).y > 0.0f;
        // Corners 1 and 3 trade places when the outline winds the other way. With base 4 the
        // triangles are 4,5,6 and 4,6,7 if `up`, else 4,7,6 and 4,6,5.
        const int a = base, b = base + (up ? 1 : 3), d = base + (up ? 3 : 1);
        tris.insert(tris.end(), {a, b, base + 2, a, base + 2, d});
    }
}

// The cells along one side of [lo, hi], as rcCalcGridSize counts them.
long long cellsAlong(float lo, float hi, float cs) { return static_cast<long long>((hi - lo) / cs + 0.5f); }

}  // namespace

// Measures two costs: `cells` is the grid round all valid floors together, `floorCells` the sum
// over each floor's own bounds. Two 10 by 10 floors at x 0 to 10 and 90 to 100, with cell size
// 0.5, give 200 * 20 = 4000 cells but 2 * 400 = 800 floor cells.
GridSize gridSizeOf(const std::vector<NavBox>& floors, const NavBuildSettings& s) {
    GridSize size;
    if (floors.empty() || !(s.cellSize > 0.0f)) return size;
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (const NavBox& f : floors) {
        // Bad boxes are skipped here, whereas buildNavMeshData refuses the whole build for one.
        if (!boxValid(f)) continue;
        Vec3 c[4];
        outline(f, 0.0f, c);
        float flo[2] = {1e30f, 1e30f}, fhi[2] = {-1e30f, -1e30f};
        for (const Vec3& v : c) {
            flo[0] = std::min(flo[0], v.x); flo[1] = std::min(flo[1], v.z);
            fhi[0] = std::max(fhi[0], v.x); fhi[1] = std::max(fhi[1], v.z);
        }
        // A turned floor counts by its axis-aligned bounds, overlapping floors count once each,
        // and a sliver still counts as at least one cell per side.
        size.floorCells += std::max(1LL, cellsAlong(flo[0], fhi[0], s.cellSize)) * std::max(1LL, cellsAlong(flo[1], fhi[1], s.cellSize));
        for (int i = 0; i < 2; ++i) {
            lo[i] = std::min(lo[i], flo[i]);
            hi[i] = std::max(hi[i], fhi[i]);
        }
    }
    // If no floor was valid, `lo` is still above `hi` and `cells` keeps its initial value.
    if (lo[0] <= hi[0]) size.cells = cellsAlong(lo[0], hi[0], s.cellSize) * cellsAlong(lo[1], hi[1], s.cellSize);
    return size;
}

// Gives the reason a size is over a limit, the whole grid's first, or an empty string when both
// limits hold.
std::string gridTooLarge(const GridSize& size) {
    if (size.cells > kMaxGridCells)
        return "the navigation surface round every floor would take " + std::to_string(size.cells) + " cells (at most " +
               std::to_string(kMaxGridCells) + ")";
    if (size.floorCells > kMaxFloorCells)
        return "the floors together would take " + std::to_string(size.floorCells) + " navigation cells (at most " +
               std::to_string(kMaxFloorCells) + ")";
    return {};
}

// `out` is written only on success. Its bytes come from Detour's allocator, so they must be
// released with dtFree or handed to a mesh that owns its tile data.
bool buildNavMeshData(const NavBuildInput& in, NavMeshData* out, std::string* error) {
    const NavBuildSettings& s = in.settings;
    if (in.floors.empty()) return fail(error, "navigation build: no walkable floor pieces given");
    if (!settingsValid(s)) return fail(error, "navigation build: invalid build settings");
    for (const NavBox& b : in.floors)
        if (!boxValid(b)) return fail(error, "navigation build: a floor piece has a bad size or position");
    for (const NavBox& b : in.obstacles)
        if (!boxValid(b)) return fail(error, "navigation build: an obstacle has a bad size or position");

    rcConfig cfg = makeConfig(s);
    std::vector<float> verts;
    std::vector<int> tris;
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    floorTriangles(in, verts, tris, bmin, bmax);
    // The lowest floor top sits half a cell into a voxel so its surface comes out exactly
    // kHeightBiasCells cell heights above it, whatever the rounding.
    bmin[1] -= s.cellHeight * 2.5f;
    bmax[1] += s.agentHeight + s.cellHeight * 2.0f;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Sides are rounded to whole cells, so a thin floor can vanish: 0.1 units at cell size 0.3
    // gives 0 cells.
    if (cfg.width < 1 || cfg.height < 1)
        return fail(error, "navigation build: the floor pieces have no area");
    // The product is taken in 64 bits because two large int sides could overflow. Floor cells are
    // limited separately, since stacked floors share one grid but are each rasterised.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells || gridSizeOf(in.floors, s).floorCells > kMaxFloorCells)
        return fail(error, "navigation build: the floor is too large for one tile at this cell size");

    // False switches off Recast's logging and timers; failures show through the return values
    // checked below.
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail(error, "navigation build: out of memory for the height field");
    const int nverts = static_cast<int>(verts.size() / 3), ntris = static_cast<int>(tris.size() / 3);
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    // Areas start at 0, Recast's unwalkable area, and this call marks the triangles whose slope is
    // within the limit.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return fail(error, "navigation build: could not rasterise the floor pieces");
    // This filter can make spans walkable again, so it must run before the ledge filter or it
    // would undo that one's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail(error, "navigation build: could not build the compact height field");
    // The compact field now holds what the later stages need, so the larger one is freed before
    // they allocate.
    solid.reset();

    // Cut obstacles out of the cells before erosion so agents keep their radius from them.
    for (const NavBox& o : in.obstacles) {
        Vec3 c[4];
        // The height passed here has no effect: the marking tests the outline in x and z and takes
        // its vertical range separately.
        outline(o, o.center.y, c);
        const float poly[12] = {c[0].x, c[0].y, c[0].z, c[1].x, c[1].y, c[1].z,
                                c[2].x, c[2].y, c[2].z, c[3].x, c[3].y, c[3].z};
        const float bottom = o.center.y - o.halfExtents.y, top = o.center.y + o.halfExtents.y;
        // The range starts an agent's height below the box, so floors without headroom under it
        // are cut as well. For height 2, a box bottom at 1.5 reaches down to -0.5 and cuts a floor
        // at 0; a bottom at 3 reaches 1 and leaves it.
        rcMarkConvexPolyArea(&ctx, poly, 4, bottom - s.agentHeight, top, RC_NULL_AREA, *chf);
    }
    // Shrinking by the radius means paths can treat the agent as a point; its body still clears
    // edges and obstacles.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return fail(error, "navigation build: could not erode the walkable area");
    // Regions grow from the distance field, so that comes first. The border is 0 because a single
    // tile has no neighbours to join.
    if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail(error, "navigation build: could not split the surface into regions");

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail(error, "navigation build: could not trace the surface outlines");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail(error, "navigation build: could not build the polygon mesh");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    // Heights are sampled from the compact field, which therefore has to live until here.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail(error, "navigation build: could not build the height detail");
    // Recast can succeed with an empty mesh, for example when a floor 0.8 wide is eroded by a
    // radius of 0.5 from both sides.
    if (pmesh->npolys < 1)
        return fail(error, "navigation build: nothing walkable is left after removing obstacles and edges");
    // Detour indexes vertices with 16 bits and would refuse this too, but without saying why.
    if (pmesh->nverts >= 0xffff)
        return fail(error, "navigation build: the surface has too many vertices for one tile");

    // Detour's default filter rejects polygons whose flags are 0.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = 1;
        // With one area for the whole surface, a filter's cost for area 0 applies everywhere.
        pmesh->areas[i] = 0;
    }
    dtNavMeshCreateParams params{};
    // These pointers are borrowed; Detour copies the arrays into its own block, so the Recast
    // meshes may be freed on return.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes the agent's sizes in units, not the cell counts held in `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    // Mesh vertices are stored as cell counts from this corner, so the bounds, `cs` and `ch` must
    // be those the mesh was built with.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets Detour find polygons near a point without testing each one in the tile.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return fail(error, "navigation build: could not create the navigation mesh data");
    out->bytes = data;
    out->size = size;
    out->polyCount = pmesh->npolys;
    return true;
}

}  // namespace wr::nav
