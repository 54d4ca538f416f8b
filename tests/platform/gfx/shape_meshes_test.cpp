/*
 * Builds each listed shape as a flat triangle list and walks it three vertices at a time. The
 * first normal of every triangle is checked for unit length, for agreement with the winding and
 * for facing outwards, while the same walk grows a bounding box that is then compared with the
 * shape's expected half extents.
 */
#include "platform/gfx/shape_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wr::gfx {
namespace {

TEST(ShapeMeshes, SizesMatchTheUnitShapesAndFacesPointOutwards) {
    struct Case {
        Shape shape;
        Vec3 halfExtent;
    };
    const Case cases[] = {
        {Shape::Box, {0.5f, 0.5f, 0.5f}},     {Shape::Sphere, {0.5f, 0.5f, 0.5f}},
        {Shape::Cylinder, {0.5f, 1.0f, 0.5f}}, {Shape::Capsule, {0.5f, 1.0f, 0.5f}},
        {Shape::Plane, {5.0f, 0.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        const std::vector<MeshVertex> mesh = buildShapeMesh(c.shape);
        ASSERT_FALSE(mesh.empty());
        ASSERT_EQ(mesh.size() % 3, 0u);
        // Starts inside out, so the first corner replaces both bounds whatever its sign.
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (std::size_t i = 0; i < mesh.size(); i += 3) {
            const Vec3 a{mesh[i].px, mesh[i].py, mesh[i].pz};
            const Vec3 b{mesh[i + 1].px, mesh[i + 1].py, mesh[i + 1].pz};
            const Vec3 d{mesh[i + 2].px, mesh[i + 2].py, mesh[i + 2].pz};
            const Vec3 n{mesh[i].nx, mesh[i].ny, mesh[i].nz};
            EXPECT_NEAR(length(n), 1.0f, 1e-4f);
            // Winding and normal agree, and both face away from the inside.
            EXPECT_GT(dot(cross(b - a, d - a), n), 0.0f);
            const Vec3 centroid = (a + b + d) / 3.0f;
            // The solids are centred on the origin, so a triangle's centroid doubles as its
            // outward direction. The plane lies at y 0, where that product is zero, so its normal
            // is held to +y instead.
            if (c.shape == Shape::Plane) EXPECT_GT(n.y, 0.99f);
            else EXPECT_GT(dot(n, centroid), 0.0f) << "shape " << static_cast<int>(c.shape);
            for (const Vec3& p : {a, b, d}) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
        }
        EXPECT_NEAR(hi.x, c.halfExtent.x, 1e-4f);
        EXPECT_NEAR(hi.y, c.halfExtent.y, 1e-4f);
        EXPECT_NEAR(hi.z, c.halfExtent.z, 1e-2f);  // the revolved shapes' z peak sits on a slice
        EXPECT_NEAR(lo.x, -c.halfExtent.x, 1e-4f);
        EXPECT_NEAR(lo.y, -c.halfExtent.y, 1e-4f);
    }
}

}  // namespace
}  // namespace wr::gfx
