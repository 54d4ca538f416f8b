#pragma once
// Turns floor and obstacle boxes into Detour tile data with Recast.
#include <string>
#include <vector>

#include "platform/nav/nav_types.h"

namespace wr::nav {

/// The surface lies this many cell heights above the lowest floor top.
inline constexpr float kHeightBiasCells = 0.5f;

/// Detour tile data owned by the caller (free with dtFree unless handed to a dtNavMesh).
struct NavMeshData {
    unsigned char* bytes = nullptr;
    int size = 0;
    int polyCount = 0;
};

/// What bounds the build's memory: the cells of its one grid (the box round every floor), and
/// the floor cells rasterised into it (floors may overlap, each adding a span to a cell).
inline constexpr long long kMaxGridCells = 2048LL * 2048LL;
inline constexpr long long kMaxFloorCells = 2 * kMaxGridCells;

struct GridSize {
    long long cells = 0;       ///< of the grid round every floor
    long long floorCells = 0;  ///< each floor's own cells, added up
};
/// The grid a build over `floors` takes, as buildNavMeshData sizes it.
GridSize gridSizeOf(const std::vector<NavBox>& floors, const NavBuildSettings& settings);
/// Empty when a build over `floors` stays within both bounds, else why not.
std::string gridTooLarge(const GridSize& size);

/// Builds one tile covering every floor; false with a one-line reason in `error` on failure.
bool buildNavMeshData(const NavBuildInput& input, NavMeshData* out, std::string* error);

}  // namespace wr::nav
