#pragma once
// Flat-shaded triangle lists of the primitive shapes, made in code (no mesh files).
#include <vector>

#include "platform/gfx/draw_list.h"

namespace wr::gfx {

struct MeshVertex {
    float px = 0, py = 0, pz = 0;
    float nx = 0, ny = 0, nz = 0;
};

/// Non-indexed triangle list, three vertices per triangle, each carrying its face normal.
/// Winding: cross(v1 - v0, v2 - v0) points out of the shape.
std::vector<MeshVertex> buildShapeMesh(Shape shape);

}  // namespace wr::gfx
