// What the GL on this machine can do with the hospital's triangles when nothing else is asked
// of it: the presenter's budget is measured against this. A minimal ES 3.0 program draws the
// very instances of the real hospital frame (same meshes, poses, camera and screen size),
// lit by one sun and an ambient term, instanced one draw call per shape, depth-tested and
// back-face culled, uploaded once. Wall time per frame including glFinish, since a software
// GL rasterises on threads of its own; fix LP_NUM_THREADS when comparing with present_bench.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx/gl_program.h"
#include "platform/gfx/scene_drawing.h"
#include "platform/gfx/shape_meshes.h"
#include "platform/sdl/window.h"
#include "support/real_level.h"
#include "support/screen_target.h"

namespace {

using namespace wr;
using namespace wr::gfx;

const char* kVs = R"(#version 300 es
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

const char* kFs = R"(#version 300 es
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

struct GpuInstance {
    float model[16];
    float color[4];
};

struct Baseline {
    sdl::Window window;
    bench::ScreenTarget screen;
    app::GameSession session;
    DrawList3D list;
    Camera3D camera;
    GLuint program = 0, vao = 0, meshVbo = 0, instanceVbo = 0;
    GLint uViewProj = -1, uToLight = -1;
    std::array<GLint, kShapeCount> meshFirst{};
    std::array<GLsizei, kShapeCount> meshCount{};
    std::array<GLint, kShapeCount> instFirst{};
    std::array<GLsizei, kShapeCount> instCount{};
    long long triangles = 0;
};
Baseline* gBase = nullptr;

bool build(Baseline& b, std::string* error) {
    b.program = buildProgram(kVs, kFs, "baseline", error);
    if (b.program == 0) return false;
    b.uViewProj = glGetUniformLocation(b.program, "u_viewProj");
    b.uToLight = glGetUniformLocation(b.program, "u_toLight");

    std::vector<MeshVertex> vertices;
    for (int s = 0; s < kShapeCount; ++s) {
        const std::vector<MeshVertex> mesh = buildShapeMesh(static_cast<Shape>(s));
        b.meshFirst[s] = static_cast<GLint>(vertices.size());
        b.meshCount[s] = static_cast<GLsizei>(mesh.size());
        vertices.insert(vertices.end(), mesh.begin(), mesh.end());
    }
    // The frame's instances grouped by shape, in the order the scene gave them.
    std::vector<GpuInstance> instances;
    for (int s = 0; s < kShapeCount; ++s) {
        b.instFirst[s] = static_cast<GLint>(instances.size());
        for (const Instance3D& inst : b.list.instances) {
            if (static_cast<int>(inst.shape) != s) continue;
            GpuInstance g{};
            std::copy(inst.model.m, inst.model.m + 16, g.model);
            g.color[0] = inst.color.r, g.color[1] = inst.color.g, g.color[2] = inst.color.b, g.color[3] = 1.0f;
            instances.push_back(g);
        }
        b.instCount[s] = static_cast<GLsizei>(instances.size()) - b.instFirst[s];
        b.triangles += static_cast<long long>(b.meshCount[s] / 3) * b.instCount[s];
    }

    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.meshVbo);
    glBindBuffer(GL_ARRAY_BUFFER, b.meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &b.instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, b.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuInstance)),
                 instances.data(), GL_STATIC_DRAW);
    for (GLuint loc = 2; loc <= 6; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    return glGetError() == GL_NO_ERROR;
}

void drawFrame(const Baseline& b, int w, int h) {
    glViewport(0, 0, w, h);
    glClearColor(0.13f, 0.25f, 0.34f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glUseProgram(b.program);
    const Camera3D cam = fitToAspect(b.camera, static_cast<float>(w) / static_cast<float>(h));
    const Mat4 vp = viewProjection(cam, static_cast<float>(w) / static_cast<float>(h));
    glUniformMatrix4fv(b.uViewProj, 1, GL_FALSE, vp.m);
    const Vec3 toLight = normalised(Vec3{0.4f, 1.0f, -0.6f});
    glUniform3f(b.uToLight, toLight.x, toLight.y, toLight.z);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.instanceVbo);
    for (int s = 0; s < kShapeCount; ++s) {
        if (b.instCount[s] == 0) continue;
        const std::size_t base = static_cast<std::size_t>(b.instFirst[s]) * sizeof(GpuInstance);
        for (GLuint col = 0; col < 4; ++col)
            glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                                  reinterpret_cast<const void*>(base + col * 4 * sizeof(float)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                              reinterpret_cast<const void*>(base + 16 * sizeof(float)));
        glDrawArraysInstanced(GL_TRIANGLES, b.meshFirst[s], b.meshCount[s], b.instCount[s]);
    }
    glBindVertexArray(0);
}

void BM_BaselineFrame(benchmark::State& state) {
    Baseline& b = *gBase;
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    if (!b.screen.bind(w, h)) {
        state.SkipWithError("no render target of this size");
        return;
    }
    drawFrame(b, w, h);
    glFinish();
    for (auto _ : state) {
        drawFrame(b, w, h);
        glFinish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    state.counters["drawCalls"] = 0;
    for (GLsizei c : b.instCount) state.counters["drawCalls"] += c > 0 ? 1 : 0;
    state.counters["triangles"] = static_cast<double>(b.triangles);
}
BENCHMARK(BM_BaselineFrame)->Args({1280, 720})->Args({390, 844})->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Baseline base;
    sdl::WindowConfig config;
    config.vsync = false;
    config.hidden = true;
    std::string error;
    if (!base.window.open(config, &error)) {
        std::printf("present_baseline_bench skipped: %s\n", error.c_str());
        return 0;
    }
    if (!bench::openRealLevel(base.session, "wr-present-baseline-bench", &error)) {
        std::printf("present_baseline_bench skipped: %s\n", error.c_str());
        return 0;
    }
    drawScene(base.session.engine.scene, base.session.engine.time.frameTime, base.list);
    base.camera = sceneCamera(base.session.engine.scene);
    if (!build(base, &error)) {
        std::printf("present_baseline_bench skipped: %s\n", error.empty() ? "GL set-up failed" : error.c_str());
        return 0;
    }
    std::printf("GL: %s\n", base.window.glDescription().c_str());
    gBase = &base;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    base.screen.shutdown();
    return 0;
}
