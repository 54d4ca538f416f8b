#pragma once
// Path lengths measured on Detour data without touching the heap.
class dtNavMeshQuery;
class dtQueryFilter;
struct dtCrowdAgent;

namespace wr::nav {

/// Result of a path measurement in mesh coordinates.
struct PathMeasure {
    bool found = false;     ///< a path (maybe partial) was found
    bool complete = false;  ///< the path reaches the requested end
    float length = 0.0f;    ///< units
    float to[3] = {0, 0, 0};    ///< where it ends: the end's nearest surface point, or the best reachable one
};

/// Shortest path length from `start` to `end` (mesh coordinates), ending at the best reachable point.
PathMeasure measurePath(dtNavMeshQuery& query, const dtQueryFilter& filter, const float* start,
                        const float* end, const float* halfExtents);

/// Length from the agent through the corners the crowd steers by; `reachesEnd` tells whether it is the whole path.
float cornerLength(const dtCrowdAgent& agent, bool* reachesEnd);

/// Length left along a crowd agent's corridor to the corridor's end (units).
float corridorLength(const dtNavMeshQuery& query, const dtCrowdAgent& agent);

}  // namespace wr::nav
