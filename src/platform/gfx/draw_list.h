#pragma once
// Plain data the scene walk fills each frame and the 3D renderer draws: no SDL or GL here.
#include <cstdint>
#include <vector>

#include "platform/math/mat4.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace wr::gfx {

/// Linear 0..1 colour with straight (not premultiplied) alpha.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

/// Primitive shapes. Unit sizes: Box 1 x 1 x 1; Sphere diameter 1; Cylinder and Capsule
/// diameter 1, height 2 along y; Plane 10 x 10 in x/z facing +y. All centred on the origin.
enum class Shape : std::uint8_t { Box, Cylinder, Sphere, Capsule, Plane };
inline constexpr int kShapeCount = 5;

/// A pattern the shader paints over an instance's colour, in world space.
enum class Pattern : std::uint8_t {
    None,
    FloorTiles,  ///< a two-tone check with grout lines
    Decal,       ///< a plane with rounded corners and a dashed border (pads, zones)
};
inline constexpr int kPatternCount = 3;

struct Instance3D {
    Shape shape = Shape::Box;
    Mat4 model = Mat4::identity();
    Color color;  ///< alpha below 1 draws it blended after every opaque instance
    Pattern pattern = Pattern::None;
};

/// A soft dark disc lying on the ground under a character or object.
struct BlobShadow {
    Vec3 position;         ///< centre on the ground, world units
    float radius = 0.5f;   ///< world units
    float opacity = 0.35f; ///< darkness at the centre, 0..1
};

struct Camera3D {
    Vec3 position;
    Quat rotation;               ///< the camera looks along its rotated +z
    float fovYDegrees = 60.0f;   ///< vertical field of view, degrees
    float nearPlane = 0.3f;      ///< world units
    float farPlane = 500.0f;     ///< world units
    float centreDrop = 0.0f;     ///< the view's centre is drawn this far below the screen's middle, half-heights
    float nearEdge = -1e30f;     ///< upright, the drop keeps the street before this near (Camera::nearEdge)
};

struct Lighting {
    Vec3 direction{-0.4f, -1.0f, 0.6f};  ///< direction the light travels (towards the ground)
    Color light{0.85f, 0.82f, 0.78f, 1.0f};
    Color ambient{0.42f, 0.45f, 0.5f, 1.0f};  ///< from the sky, on faces turned up
    Color ground{0.3f, 0.28f, 0.26f, 1.0f};   ///< bounced from the floor, on faces turned down
    Color rim{0.0f, 0.0f, 0.0f, 1.0f};        ///< edge light where a surface turns away from the eye
};

/// Where a person stands, for what must keep clear of it on screen.
struct FigureSpot {
    Vec3 foot;            ///< world units
    float height = 1.8f;  ///< world units
    float radius = 0.4f;  ///< world units
};

struct DrawList3D {
    std::vector<Instance3D> instances;
    std::vector<BlobShadow> shadows;
    std::vector<FigureSpot> figures;
    /// Opaque pieces that never move, merged by the renderer into one mesh it keeps until
    /// `sceneryRevision` changes; null when there are none. Not owned.
    const std::vector<Instance3D>* scenery = nullptr;
    std::uint64_t sceneryRevision = 0;
    /// Empties the lists but keeps their memory, so a steady frame allocates nothing.
    void clear() {
        instances.clear();
        shadows.clear();
        figures.clear();
        scenery = nullptr;
        sceneryRevision = 0;
    }
};

struct RenderStats {
    int drawCalls = 0;
    long long triangles = 0;
};

/// View times projection of a camera for a viewport of the given aspect (width / height).
inline Mat4 viewProjection(const Camera3D& cam, float aspect) {
    Mat4 projection = perspective(cam.fovYDegrees, aspect, cam.nearPlane, cam.farPlane);
    // An off-centre frustum: the picture slides down, the camera itself stays where it is.
    for (int c = 0; c < 4; ++c) projection.at(1, c) -= cam.centreDrop * projection.at(3, c);
    return projection * viewFromPose(cam.position, cam.rotation);
}

}  // namespace wr::gfx
