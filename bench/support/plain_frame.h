/*
 * Turns one frame's instance list into static GL buffers once, then redraws it for any viewport
 * size. build() joins the shape meshes into one vertex buffer and the instances, grouped by shape,
 * into another, and records where each shape starts and how many it has. draw() walks those ranges
 * with one instanced call per shape in use. A build() that returned true must come before draw(),
 * and building, drawing and destruction all need the GL context that owns the objects to be
 * current.
 */
#pragma once
// The presenter's baseline: the very instances of a drawn frame (same meshes, poses, camera
// and screen size) drawn as plainly as ES 3.0 allows, lit by one sun and an ambient term,
// instanced one draw call per shape, depth-tested and back-face culled, uploaded once.
#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/gfx/gl_program.h"
#include "platform/gfx/scene_drawing.h"
#include "platform/gfx/shape_meshes.h"

namespace wr::bench {

class PlainFrame {
public:
    PlainFrame() = default;
    PlainFrame(const PlainFrame&) = delete;
    PlainFrame& operator=(const PlainFrame&) = delete;
    ~PlainFrame() { shutdown(); }

    /// Uploads `list`'s instances and scenery (translucent ones drawn opaque) to draw later from `camera`.
    bool build(const gfx::DrawList3D& list, const gfx::Camera3D& camera, std::string* error) {
        using namespace gfx;
        // Releases the previous build's objects first, so building again doesn't leak them and a
        // failed compile leaves every name at zero.
        shutdown();
        camera_ = camera;
        program_ = buildProgram(kVs, kFs, "baseline", error);
        if (program_ == 0) return false;
        uViewProj_ = glGetUniformLocation(program_, "u_viewProj");
        uToLight_ = glGetUniformLocation(program_, "u_toLight");
        std::vector<MeshVertex> vertices;
        // Shapes lie end to end in one buffer: if the first has 36 vertices, the second starts at
        // vertex 36.
        for (int s = 0; s < kShapeCount; ++s) {
            const std::vector<MeshVertex> mesh = buildShapeMesh(static_cast<Shape>(s));
            meshFirst_[s] = static_cast<GLint>(vertices.size());
            meshCount_[s] = static_cast<GLsizei>(mesh.size());
            vertices.insert(vertices.end(), mesh.begin(), mesh.end());
        }
        // The frame's instances grouped by shape, in the order the scene gave them.
        std::vector<GpuInstance> instances;
        triangles_ = 0;
        // Each pass scans the whole list and keeps one shape, so every shape's instances end up
        // contiguous, as a single instanced call needs.
        for (int s = 0; s < kShapeCount; ++s) {
            instFirst_[s] = static_cast<GLint>(instances.size());
            const auto add = [&](const Instance3D& inst) {
                if (static_cast<int>(inst.shape) != s) return;
                GpuInstance g{};
                std::copy(inst.model.m, inst.model.m + 16, g.model);
                g.color[0] = inst.color.r, g.color[1] = inst.color.g, g.color[2] = inst.color.b, g.color[3] = 1.0f;
                instances.push_back(g);
            };
            for (const Instance3D& inst : list.instances) add(inst);
            if (list.scenery)  // the scenery too, as instances of its shapes: the same triangles
                for (const Instance3D& inst : *list.scenery) add(inst);
            instCount_[s] = static_cast<GLsizei>(instances.size()) - instFirst_[s];
            // Meshes are unindexed, three vertices to a triangle: 36 vertices with 10 instances
            // add 120. The cast makes the product 64-bit.
            triangles_ += static_cast<long long>(meshCount_[s] / 3) * instCount_[s];
        }
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &meshVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        // The vertex array remembers meshVbo_ for these two attributes, so binding the instance
        // buffer afterwards doesn't disturb them.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glGenBuffers(1, &instanceVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuInstance)),
                     instances.data(), GL_STATIC_DRAW);
        // Model columns (2 to 5) and colour (6) advance once per instance, not per vertex. Their
        // pointers depend on the shape, so draw() sets them.
        for (GLuint loc = 2; loc <= 6; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
        glBindVertexArray(0);
        if (glGetError() != GL_NO_ERROR) {
            if (error) *error = "the baseline's GL set-up failed";
            shutdown();
            return false;
        }
        return true;
    }

    /// Clears and draws the frame into the bound framebuffer, w x h pixels (not finished).
    void draw(int w, int h) const {
        using namespace gfx;
        glViewport(0, 0, w, h);
        glClearColor(0.13f, 0.25f, 0.34f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Clockwise triangles count as front faces, the reverse of GL's default; with the wrong
        // winding, culling would remove the visible sides.
        glFrontFace(GL_CW);
        glUseProgram(program_);
        // h must not be zero. The same aspect goes to the camera fit and the projection, so the
        // two agree.
        const float aspect = static_cast<float>(w) / static_cast<float>(h);
        const Mat4 vp = viewProjection(fitToAspect(camera_, aspect), aspect);
        glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, vp.m);
        const Vec3 toLight = normalised(Vec3{0.4f, 1.0f, -0.6f});
        glUniform3f(uToLight_, toLight.x, toLight.y, toLight.z);
        glBindVertexArray(vao_);
        // The array buffer binding isn't part of the vertex array's state, and the pointer calls
        // below take whichever buffer is bound.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (int s = 0; s < kShapeCount; ++s) {
            if (instCount_[s] == 0) continue;
            // ES 3.0 has no first-instance argument, so the pointers move instead. With 80-byte
            // instances, a shape starting at instance 5 has base 400, its columns at 400, 416, 432
            // and 448, and its colour at 464.
            const std::size_t base = static_cast<std::size_t>(instFirst_[s]) * sizeof(GpuInstance);
            for (GLuint col = 0; col < 4; ++col)
                glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                                      reinterpret_cast<const void*>(base + col * 4 * sizeof(float)));
            glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                                  reinterpret_cast<const void*>(base + 16 * sizeof(float)));
            glDrawArraysInstanced(GL_TRIANGLES, meshFirst_[s], meshCount_[s], instCount_[s]);
        }
        glBindVertexArray(0);
    }

    // Zeroing the names lets this run repeatedly, as it does when build() fails and the destructor
    // follows.
    void shutdown() {
        if (program_) glDeleteProgram(program_);
        if (meshVbo_) glDeleteBuffers(1, &meshVbo_);
        if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
        if (vao_) glDeleteVertexArrays(1, &vao_);
        program_ = vao_ = meshVbo_ = instanceVbo_ = 0;
    }

    long long triangles() const { return triangles_; }
    // Counts the shapes with instances, matching the ones draw() doesn't skip.
    int drawCalls() const {
        int n = 0;
        for (GLsizei c : instCount_) n += c > 0 ? 1 : 0;
        return n;
    }

private:
    // The version directive has to open the string, with no line break before it. The locations
    // must match the attribute numbers used in build() and draw().
    static constexpr const char* kVs = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_m0;
layout(location = 3) in vec4 a_m1;
layout(location = 4) in vec4 a_m2;
layout(location = 5) in vec4 a_m3;
layout(location = 6) in vec4 a_color;
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec4 v_color;
void main() {
    mat4 model = mat4(a_m0, a_m1, a_m2, a_m3);
    v_normal = mat3(model) * a_normal;
    v_color = a_color;
    gl_Position = u_viewProj * (model * vec4(a_pos, 1.0));
}
)";
    // Brightness runs from 0.45 facing away from the light to 1.05 facing it: a 0.5 channel gives
    // 0.225 to 0.525. The normal is normalised again because interpolation and model scale change
    // its length.
    static constexpr const char* kFs = R"(#version 300 es
precision highp float;  // mediump runs as emulated half floats on llvmpipe, at twice the cost
in vec3 v_normal;
in vec4 v_color;
uniform vec3 u_toLight;
out vec4 o_color;
void main() {
    float diffuse = max(dot(normalize(v_normal), u_toLight), 0.0);
    o_color = vec4(v_color.rgb * (0.45 + 0.6 * diffuse), 1.0);
}
)";

    // Uploaded byte for byte: 16 matrix floats in column order, then 4 for colour. draw() computes
    // its offsets from this layout, so change both together.
    struct GpuInstance {
        float model[16];
        float color[4];
    };

    gfx::Camera3D camera_;
    GLuint program_ = 0, vao_ = 0, meshVbo_ = 0, instanceVbo_ = 0;
    GLint uViewProj_ = -1, uToLight_ = -1;
    // Starts and counts are in vertices for meshes and in instances for the rest, not bytes.
    std::array<GLint, gfx::kShapeCount> meshFirst_{};
    std::array<GLsizei, gfx::kShapeCount> meshCount_{};
    std::array<GLint, gfx::kShapeCount> instFirst_{};
    std::array<GLsizei, gfx::kShapeCount> instCount_{};
    long long triangles_ = 0;
};

}  // namespace wr::bench
