#pragma once
// Draws a DrawList3D: lit primitives (sky and ground ambient, sun, rim), instanced per shape, plus blob shadows.
// Needs a current OpenGL ES 3.0 context from construction of its GL objects (init) to shutdown.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/gfx/draw_list.h"
#include "platform/gfx/gl_program.h"
#include "platform/gfx/shape_meshes.h"

namespace wr::gfx {

/// Sets the viewport to the whole drawable (pixels) and clears colour and depth.
void clearFrame(int widthPx, int heightPx, Color clearColor);

class Renderer3D {
public:
    Renderer3D() = default;
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;
    ~Renderer3D();

    /// Builds shaders and meshes; false with a one-line `error` when the GL driver refuses.
    /// Fragment maths run at the precision fastest on this GL unless one is given.
    bool init(std::string* error);
    bool init(std::string* error, FloatPrecision fragmentPrecision);
    /// Frees the GL objects; call while the context is still current (the destructor also does).
    void shutdown();

    /// Draws every instance and shadow of `list` seen from `camera` into a viewport of pixels.
    void draw(const DrawList3D& list, const Camera3D& camera, const Lighting& lighting,
              int widthPx, int heightPx);

    /// Figures of the last draw() call.
    const RenderStats& stats() const { return stats_; }
    /// Triangles in one instance of a shape.
    int trianglesPerShape(Shape shape) const;

private:
    struct GpuInstance {
        float model[16] = {};
        std::uint8_t rgba[4] = {};
    };
    struct MeshRange {
        GLint first = 0;     // first index
        GLsizei count = 0;   // indices, three a triangle
    };
    struct MeshProgram {
        GLuint id = 0;
        GLint uViewProj = -1, uToLight = -1, uLight = -1, uAmbient = -1, uGround = -1, uRim = -1, uEye = -1;
    };
    // Round shapes lit per pixel, flat ones per vertex, floor tiles, decals: one program each.
    static constexpr int kRoundLook = 0, kFlatLook = 1, kTiledLook = 2, kDecalLook = 3, kLooks = 4;
    // Opaque instances first, then translucent ones: one bucket per (pass, pattern, shape).
    static constexpr int kBucketsPerPass = kPatternCount * kShapeCount;
    static constexpr int kBuckets = 2 * kBucketsPerPass;

    struct SceneryVertex {
        float position[3] = {};
        float normal[3] = {};
        std::uint8_t rgba[4] = {};
    };
    void pointInstanceAttributes(std::size_t firstInstance);
    void uploadScenery(const std::vector<Instance3D>& pieces, std::uint64_t revision);
    void drawScenery();
    void drawBucket(int bucket);
    void drawShadows(const std::vector<BlobShadow>& shadows, const Mat4& viewProj);

    bool ready_ = false;
    std::array<MeshProgram, kLooks> meshPrograms_{};
    GLuint currentProgram_ = 0;
    GLuint shadowProgram_ = 0;
    GLuint meshVao_ = 0;
    GLuint meshVbo_ = 0;
    GLuint meshIbo_ = 0;
    GLuint instanceVbo_ = 0;
    GLuint shadowVao_ = 0;
    GLuint shadowQuadVbo_ = 0;
    GLuint shadowInstanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::size_t shadowCapacity_ = 0;
    GLint uShadowViewProj_ = -1;
    std::array<MeshRange, kShapeCount> meshes_{};
    std::array<std::vector<MeshVertex>, kShapeCount> unitMeshes_{};
    GLuint sceneryVao_ = 0;
    GLuint sceneryVbo_ = 0;
    GLsizei sceneryVertices_ = 0;
    std::uint64_t sceneryRevision_ = 0;
    std::array<std::size_t, kBuckets + 1> bucketStart_{};
    std::vector<GpuInstance> staging_;
    std::vector<float> shadowStaging_;
    RenderStats stats_;
};

}  // namespace wr::gfx
