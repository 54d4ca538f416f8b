/*
 * Measures walking distances over Detour data in fixed stack buffers. measurePath snaps both ends
 * to polygons, finds the corridor between them and passes it to straightLength, which turns it
 * into corners and adds up the distances. corridorLength starts from a crowd agent's existing
 * corridor and first tries the corners the agent already holds.
 */
#include "platform/nav/nav_path_length.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

namespace wr::nav {
namespace {
constexpr int kMaxPolys = 256;
constexpr int kMaxStraight = 64;

// Sums the legs from start through n packed xyz points: from (0,0,0) through (3,0,0) and (3,0,4)
// gives 3 + 4 = 7, and n = 0 gives 0.
float polylineLength(const float* start, const float* pts, int n) {
    float len = 0.0f;
    const float* prev = start;
    for (int i = 0; i < n; ++i) {
        len += dtVdist(prev, pts + i * 3);
        prev = pts + i * 3;
    }
    return len;
}

// Straight-path length through `polys` from `start` to `end`; beyond the buffer the rest is a straight line.
float straightLength(const dtNavMeshQuery& query, const float* start, const float* end,
                     const dtPolyRef* polys, int npolys) {
    float pts[kMaxStraight * 3];
    unsigned char flags[kMaxStraight];
    int n = 0;
    if (dtStatusFailed(query.findStraightPath(start, end, polys, npolys, pts, flags, nullptr, &n, kMaxStraight)) || n == 0)
        return dtVdist(start, end);
    float len = polylineLength(start, pts, n);
    if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) len += dtVdist(pts + (n - 1) * 3, end);
    return len;
}
}  // namespace

PathMeasure measurePath(dtNavMeshQuery& query, const dtQueryFilter& filter, const float* start,
                        const float* end, const float* halfExtents) {
    PathMeasure m;
    dtPolyRef startRef = 0, endRef = 0;
    float a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    query.findNearestPoly(start, halfExtents, &filter, &startRef, a);
    query.findNearestPoly(end, halfExtents, &filter, &endRef, b);
    // A ref still 0 means no polygon within halfExtents of that end, so the result stays not
    // found.
    if (startRef == 0 || endRef == 0) return m;
    dtPolyRef polys[kMaxPolys];
    int npolys = 0;
    if (dtStatusFailed(query.findPath(startRef, endRef, a, b, &filter, polys, &npolys, kMaxPolys)) || npolys == 0)
        return m;
    m.found = true;
    m.complete = polys[npolys - 1] == endRef;
    // On a partial path b moves to the nearest point of the last polygon reached, so length and
    // m.to both describe the reachable end. A failure returns a fresh result because m already
    // says found.
    if (!m.complete && dtStatusFailed(query.closestPointOnPoly(polys[npolys - 1], b, b, nullptr))) return PathMeasure{};
    m.length = straightLength(query, a, b, polys, npolys);
    dtVcopy(m.to, b);
    return m;
}

float cornerLength(const dtCrowdAgent& agent, bool* reachesEnd) {
    const int n = agent.ncorners;
    *reachesEnd = n == 0 || (agent.cornerFlags[n - 1] & DT_STRAIGHTPATH_END) != 0;
    if (n == 0) return dtVdist(agent.npos, agent.corridor.getTarget());
    return polylineLength(agent.npos, agent.cornerVerts, n);
}

float corridorLength(const dtNavMeshQuery& query, const dtCrowdAgent& agent) {
    const dtPathCorridor& c = agent.corridor;
    if (c.getPathCount() == 0) return 0.0f;
    // The crowd already found the next few corners; when they reach the end no query is needed.
    bool reachesEnd = false;
    const float quick = cornerLength(agent, &reachesEnd);
    if (reachesEnd) return quick;
    return straightLength(query, agent.npos, c.getTarget(), c.getPath(), c.getPathCount());
}

}  // namespace wr::nav
