#pragma once
// Turns floor and obstacle boxes into Detour tile data with Recast.
#include <string>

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

/// Builds one tile covering every floor; false with a one-line reason in `error` on failure.
bool buildNavMeshData(const NavBuildInput& input, NavMeshData* out, std::string* error);

}  // namespace wr::nav
