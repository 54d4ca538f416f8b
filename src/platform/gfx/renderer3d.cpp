/*
 * Draws a list of shape instances, baked scenery and blob shadows with instanced GL calls. init()
 * builds the programs, one shared mesh buffer and a vertex array for each kind of geometry; draw()
 * then sorts the instances into buckets and draws opaque buckets, scenery, shadows and translucent
 * buckets in that order. The private draw helpers rely on the uniforms, bindings and blend state
 * that draw() has set, and share currentProgram_ to skip needless program switches. Scenery is
 * uploaded only when its revision changes, while instances and shadows are uploaded afresh on each
 * draw that has them.
 */
#include "platform/gfx/renderer3d.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>

#include "platform/gfx/gl_program.h"
#include "platform/gfx/shape_meshes.h"

namespace wr::gfx {
namespace {

// One program per look, built from these sources with LOOK defined. A software GL runs
// every branch of a shader for every fragment, so each look pays only for its own work: the
// plain props never pay for the floor's tiles or the decals' edges, and only decals discard
// (a shader that may discard loses the early depth test). Flat shapes (boxes and planes, the
// only ones with patterns) have one normal per face, so their sun, sky and ground light is
// the same at every corner of a face: worked out once per vertex, exactly, not per pixel.
// LOOK 0: round shapes, lit per pixel; 1: flat; 2: floor tiles; 3: decals.
const char* kMeshVs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_m0;
layout(location = 3) in vec4 a_m1;
layout(location = 4) in vec4 a_m2;
layout(location = 5) in vec4 a_m3;
layout(location = 6) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec3 u_eye;
flat out vec4 v_color;
out vec3 v_toEye;
#if LOOK == 0
out vec3 v_normal;
#else
uniform vec3 u_toLight;
uniform vec3 u_light;
uniform vec3 u_ambient;
uniform vec3 u_ground;
flat out vec3 v_lit;
out float v_facing;  // the normal's part of the way to the eye: linear over a flat face
#endif
#if LOOK == 2
out vec2 v_cell;
#elif LOOK == 3
out vec2 v_local;
#endif
void main() {
    mat4 model = mat4(a_m0, a_m1, a_m2, a_m3);
    // Cofactor matrix: keeps normals upright under non-uniform scale without an inverse.
    mat3 cof = mat3(cross(a_m1.xyz, a_m2.xyz), cross(a_m2.xyz, a_m0.xyz), cross(a_m0.xyz, a_m1.xyz));
    float det = dot(a_m0.xyz, cross(a_m1.xyz, a_m2.xyz));
    // Unit length here: a scaled normal squared overflows a phone's half-float fragment maths.
    vec3 n = cof * a_normal * (det < 0.0 ? -1.0 : 1.0);
    n = n / max(length(n), 1e-8);
    vec4 world = model * vec4(a_pos, 1.0);
    v_toEye = u_eye - world.xyz;
    v_color = a_color;
#if LOOK == 0
    v_normal = n;
#else
    v_lit = mix(u_ground, u_ambient, n.y * 0.5 + 0.5) + u_light * max(dot(n, u_toLight), 0.0);
    v_facing = dot(n, v_toEye);
#endif
#if LOOK == 2
    v_cell = world.xz / 1.5;  // 1.5 units a tile
#elif LOOK == 3
    v_local = a_pos.xz / 5.0;  // the unit plane's -1..1 square
#endif
    gl_Position = u_viewProj * world;
}
)";

// Has no version line of its own: withLook() puts the header and LOOK in front. The light uniforms
// are declared here only for LOOK 0 and in the vertex shader only for the others, because a
// uniform declared in both stages must have the same precision in both. A decal is a rounded
// square: 0.72 plus the radius 0.28 reaches the edge at 1, and outside is negative within it, so
// the border is full from -0.12 to -0.06. For flat looks v_facing still holds the distance to the
// eye, which the inverse square root divides out per pixel.
const char* kMeshFs = R"(
flat in vec4 v_color;
in highp vec3 v_toEye;
uniform vec3 u_rim;
#if LOOK == 0
in vec3 v_normal;
uniform vec3 u_toLight;
uniform vec3 u_light;
uniform vec3 u_ambient;
uniform vec3 u_ground;
#else
flat in vec3 v_lit;
in highp float v_facing;
#endif
#if LOOK == 2
in highp vec2 v_cell;
#elif LOOK == 3
in vec2 v_local;
#endif
out vec4 o_color;
void main() {
    vec3 base = v_color.rgb;
    float alpha = v_color.a;
#if LOOK == 3
    // A decal on the floor: rounded corners and a dashed light border just inside the edge.
    vec2 q = abs(v_local) - vec2(0.72);
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.28;
    if (outside > 0.0) discard;
    float t = (abs(v_local.x) > abs(v_local.y) ? v_local.y : v_local.x) * 5.0;
    float dash = step(0.5, fract(t));
    float border = smoothstep(-0.16, -0.12, outside) * (1.0 - smoothstep(-0.06, -0.03, outside));
    base = mix(base, vec3(1.0), 0.75 * border * dash);
    alpha = max(alpha, border * dash);
#elif LOOK == 2
    // Floor tiles: a gentle two-tone check with darker grout lines.
    vec2 f = fract(v_cell);
    float check = mod(floor(v_cell.x) + floor(v_cell.y), 2.0);
    base *= mix(1.0, 0.93, check);
    vec2 edge = min(f, 1.0 - f);
    float grout = 1.0 - smoothstep(0.0, 0.035, min(edge.x, edge.y));
    base *= 1.0 - 0.22 * grout;
#endif
#if LOOK == 0
    vec3 n = normalize(v_normal);
    vec3 lit = mix(u_ground, u_ambient, n.y * 0.5 + 0.5) + u_light * max(dot(n, u_toLight), 0.0);
    float facing = dot(n, normalize(v_toEye));
#else
    vec3 lit = v_lit;
    float facing = v_facing * inversesqrt(dot(v_toEye, v_toEye));
#endif
    // Edge light where the surface turns away from the eye.
    float away = 1.0 - max(facing, 0.0);
    o_color = vec4(base * lit + u_rim * (away * away * away), alpha);
}
)";

// Carries its own version line, unlike the fragment sources, which get theirs from
// fragmentHeader(). a_corner runs from -1 to 1 and is scaled by the radius in a_centreRadius.w, so
// v_local has length 1 on the rim of the disc.
const char* kShadowVs = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_centreRadius;
layout(location = 2) in float a_opacity;
uniform mat4 u_viewProj;
out vec2 v_local;
out float v_opacity;
void main() {
    v_local = a_corner;
    v_opacity = a_opacity;
    // Lifted a little so the disc never fights the floor for depth.
    vec3 p = a_centreRadius.xyz + vec3(a_corner.x * a_centreRadius.w, 0.02, a_corner.y * a_centreRadius.w);
    gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

// Full opacity out to 0.35 of the radius, half at 0.675 and none from 1 outwards, so the corners
// of the quad outside the disc stay invisible without a discard.
const char* kShadowFs = R"(
in vec2 v_local;
in float v_opacity;
out vec4 o_color;
void main() {
    float d = length(v_local);
    float a = v_opacity * (1.0 - smoothstep(0.35, 1.0, d));
    o_color = vec4(0.0, 0.0, 0.0, a);
}
)";

// Clamped before the cast, since a float outside the byte's range has no defined conversion.
// Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Buckets run opaque before translucent; within a pass plain props, then floors, then
// decals (which win ties with the floor they lie on), each by shape.
int bucketOf(const Instance3D& inst) {
    const int pass = inst.color.a < 1.0f ? 1 : 0;
    // Held to the last pattern, so a larger value cannot spill into the buckets of the next pass.
    const int pattern = std::min<int>(static_cast<int>(inst.pattern), kPatternCount - 1);
    // Shape is the lowest digit, pattern the next and pass the highest; drawBucket() takes the
    // number apart again with the same counts, so the two must change together.
    return (pass * kPatternCount + pattern) * kShapeCount + static_cast<int>(inst.shape);
}

// The header goes first because #version has to lead the source; the define must come before the
// first #if that tests it.
std::string withLook(const std::string& header, const char* source, int look) {
    return header + "#define LOOK " + std::to_string(look) + "\n" + source;
}

}  // namespace

void clearFrame(int widthPx, int heightPx, Color c) {
    glViewport(0, 0, widthPx, heightPx);
    // glClear leaves depth untouched while the depth mask is off, so the mask is switched on
    // first.
    glDepthMask(GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Needs the GL context current unless shutdown() has already run; after that the handles are 0 and
// no GL call is made.
Renderer3D::~Renderer3D() { shutdown(); }

bool Renderer3D::init(std::string* error) { return init(error, fastFragmentPrecision()); }

// Starts from shutdown(), so a second call replaces the old objects instead of leaking them. Every
// failure also ends in shutdown(), and ready_ turns true only at the very end, which keeps draw()
// from touching a half-built renderer.
bool Renderer3D::init(std::string* error, FloatPrecision fragmentPrecision) {
    shutdown();
    const std::string fragment = fragmentHeader(fragmentPrecision);
    for (int look = 0; look < kLooks; ++look) {
        MeshProgram& mp = meshPrograms_[look];
        mp.id = buildProgram(withLook("#version 300 es\n", kMeshVs, look).c_str(),
                             withLook(fragment, kMeshFs, look).c_str(), "mesh", error);
        if (mp.id == 0) {
            shutdown();
            return false;
        }
        // A look that does not use a uniform gets location -1, which the glUniform calls ignore,
        // so draw() can set the same list on each program.
        mp.uViewProj = glGetUniformLocation(mp.id, "u_viewProj");
        mp.uToLight = glGetUniformLocation(mp.id, "u_toLight");
        mp.uLight = glGetUniformLocation(mp.id, "u_light");
        mp.uAmbient = glGetUniformLocation(mp.id, "u_ambient");
        mp.uGround = glGetUniformLocation(mp.id, "u_ground");
        mp.uRim = glGetUniformLocation(mp.id, "u_rim");
        mp.uEye = glGetUniformLocation(mp.id, "u_eye");
    }
    shadowProgram_ = buildProgram(kShadowVs, (fragment + kShadowFs).c_str(), "shadow", error);
    if (shadowProgram_ == 0) {
        shutdown();
        return false;
    }
    uShadowViewProj_ = glGetUniformLocation(shadowProgram_, "u_viewProj");

    // Indexed: a corner shared by several triangles is shaded once, not once per triangle
    // (a sphere has a fifth as many distinct corners as triangle corners).
    std::vector<MeshVertex> all;
    // Sixteen-bit indices: the distinct corners of all shapes together must fit in 65536.
    std::vector<GLushort> indices;
    for (int s = 0; s < kShapeCount; ++s) {
        // The triangles are also kept on the CPU, because uploadScenery() expands them into world
        // space.
        const std::vector<MeshVertex>& mesh = unitMeshes_[s] = buildShapeMesh(static_cast<Shape>(s));
        // The range counts indices, not distinct corners: one index is pushed below for each
        // corner of the mesh.
        meshes_[s] = {static_cast<GLint>(indices.size()), static_cast<GLsizei>(mesh.size())};
        // A fresh map for each shape, keyed on position and normal together. Corners at the same
        // place with different normals stay apart, which keeps the edges between flat faces sharp.
        std::map<std::array<float, 6>, GLushort> seen;
        for (const MeshVertex& v : mesh) {
            const std::array<float, 6> key{v.px, v.py, v.pz, v.nx, v.ny, v.nz};
            // The index offered is the place the corner would take at the end of all; if the key
            // is known, emplace keeps the earlier index and fresh is false.
            const auto [at, fresh] = seen.emplace(key, static_cast<GLushort>(all.size()));
            if (fresh) all.push_back(v);
            indices.push_back(at->second);
        }
    }

    glGenVertexArrays(1, &meshVao_);
    glBindVertexArray(meshVao_);
    glGenBuffers(1, &meshVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(MeshVertex)),
                 all.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &meshIbo_);
    // The vertex array records the index buffer bound while it is current, so this must happen
    // before another vertex array is bound. drawBucket() then needs only meshVao_ for its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &instanceVbo_);
    // Locations 2 to 5 hold the model matrix by columns and 6 the colour, each advancing once per
    // instance. Their pointers are left unset here, because pointInstanceAttributes() aims them at
    // each bucket's first instance.
    for (GLuint loc = 2; loc <= 6; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }

    // Two triangles over the -1 to 1 square: the six corners drawShadows() asks for.
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &shadowVao_);
    glBindVertexArray(shadowVao_);
    glGenBuffers(1, &shadowQuadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowQuadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &shadowInstanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceVbo_);
    glEnableVertexAttribArray(1);
    // Each shadow is five floats: centre, radius, then opacity at byte 16. drawShadows() packs
    // them in the same order.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);

    // The scenery: world-space corners with their colour, no per-instance pose (the pose
    // attributes stay switched off and read the identity set before each draw).
    glGenVertexArrays(1, &sceneryVao_);
    glBindVertexArray(sceneryVao_);
    glGenBuffers(1, &sceneryVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, sceneryVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SceneryVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SceneryVertex),
                          reinterpret_cast<const void*>(offsetof(SceneryVertex, normal)));
    glEnableVertexAttribArray(6);
    // Normalised bytes, so 255 reaches the shader as 1.0. No divisor is set in this vertex array:
    // the colour advances with each corner, not with each instance.
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SceneryVertex),
                          reinterpret_cast<const void*>(offsetof(SceneryVertex, rgba)));
    // Unbound so that later buffer and attribute calls elsewhere cannot alter the scenery's vertex
    // array.
    glBindVertexArray(0);

    // One check at the end covers the buffer and vertex array calls above, since GL keeps an error
    // until it is asked for.
    if (!noGlError("3D renderer set-up", error)) {
        shutdown();
        return false;
    }
    ready_ = true;
    return true;
}

// Runs at the start of init(), on its failure paths and from the destructor. Handles are tested
// before deletion and zeroed afterwards, so a repeated call does nothing more.
void Renderer3D::shutdown() {
    for (MeshProgram& mp : meshPrograms_) {
        if (mp.id) glDeleteProgram(mp.id);
        mp = MeshProgram{};
    }
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    const GLuint buffers[] = {meshVbo_, meshIbo_, instanceVbo_, shadowQuadVbo_, shadowInstanceVbo_, sceneryVbo_};
    for (GLuint b : buffers) {
        if (b) glDeleteBuffers(1, &b);
    }
    if (meshVao_) glDeleteVertexArrays(1, &meshVao_);
    if (shadowVao_) glDeleteVertexArrays(1, &shadowVao_);
    if (sceneryVao_) glDeleteVertexArrays(1, &sceneryVao_);
    sceneryVao_ = sceneryVbo_ = 0;
    sceneryVertices_ = 0;
    // Back at 0, so the next draw() with a non-zero scenery revision uploads the scenery into the
    // new buffer.
    sceneryRevision_ = 0;
    shadowProgram_ = 0;
    meshVbo_ = meshIbo_ = instanceVbo_ = shadowQuadVbo_ = shadowInstanceVbo_ = 0;
    meshVao_ = shadowVao_ = 0;
    // New buffers have no storage, so the remembered sizes must go with the old ones.
    instanceCapacity_ = shadowCapacity_ = 0;
    ready_ = false;
}

int Renderer3D::trianglesPerShape(Shape shape) const {
    return meshes_[static_cast<int>(shape)].count / 3;
}

// Aims the instance attributes at a byte offset into the instance buffer, which is how a bucket
// starts partway through it: the draw call has no parameter for a first instance. The four matrix
// columns lie 16 bytes apart, at 0, 16, 32 and 48. meshVao_ and instanceVbo_ must be bound,
// because each pointer call stores the array buffer bound at that moment.
void Renderer3D::pointInstanceAttributes(std::size_t firstInstance) {
    const std::size_t base = firstInstance * sizeof(GpuInstance);
    for (GLuint col = 0; col < 4; ++col) {
        glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                              reinterpret_cast<const void*>(base + col * 4 * sizeof(float)));
    }
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuInstance),
                          reinterpret_cast<const void*>(base + offsetof(GpuInstance, rgba)));
}

// Draws the instances of one bucket in a single call. Relies on draw() having filled bucketStart_,
// uploaded the instances in bucket order and bound meshVao_ and instanceVbo_.
void Renderer3D::drawBucket(int bucket) {
    const std::size_t first = bucketStart_[bucket];
    // The entry after the last bucket holds the total, so bucket + 1 is valid for the last one
    // too.
    const std::size_t count = bucketStart_[bucket + 1] - first;
    if (count == 0) return;
    const MeshRange mesh = meshes_[bucket % kShapeCount];
    const Shape shape = static_cast<Shape>(bucket % kShapeCount);
    const auto pattern = static_cast<Pattern>((bucket / kShapeCount) % kPatternCount);
    const bool flat = shape == Shape::Box || shape == Shape::Plane;
    // The pattern is tested before the shape, so a box with floor tiles gets the tiled look and
    // only unpatterned shapes choose between flat and round.
    const int look = pattern == Pattern::FloorTiles ? kTiledLook
                     : pattern == Pattern::Decal    ? kDecalLook
                     : flat                         ? kFlatLook
                                                    : kRoundLook;
    const GLuint program = meshPrograms_[look].id;
    // Neighbouring buckets often share a look, and the program is then left in place.
    if (program != currentProgram_) {
        glUseProgram(program);
        currentProgram_ = program;
    }
    pointInstanceAttributes(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT,
                            reinterpret_cast<const void*>(static_cast<std::size_t>(mesh.first) * sizeof(GLushort)),
                            static_cast<GLsizei>(count));
    stats_.drawCalls += 1;
    // The product is formed in 64 bits, since many instances of a fine mesh could pass the range
    // of an int.
    stats_.triangles += static_cast<long long>(mesh.count / 3) * static_cast<long long>(count);
}

void Renderer3D::draw(const DrawList3D& list, const Camera3D& camera, const Lighting& lighting,
                      int widthPx, int heightPx) {
    // Cleared before the early return, so a frame that draws nothing reports zero.
    stats_ = {};
    if (!ready_ || widthPx <= 0 || heightPx <= 0) return;
    glViewport(0, 0, widthPx, heightPx);
    const Mat4 viewProj =
        viewProjection(camera, static_cast<float>(widthPx) / static_cast<float>(heightPx));

    // Counting sort into (pass, shape) buckets so each bucket is one instanced draw.
    std::array<std::size_t, kBuckets> counts{};
    for (const Instance3D& inst : list.instances) ++counts[bucketOf(inst)];
    bucketStart_[0] = 0;
    // A running total: counts of 2, 0 and 3 give starts of 0, 2, 2 and 5, and the empty bucket has
    // equal start and end.
    for (int b = 0; b < kBuckets; ++b) bucketStart_[b + 1] = bucketStart_[b] + counts[b];
    // The next free slot of each bucket. Instances are placed in list order, so that order
    // survives within a bucket, where it decides how translucent ones blend.
    std::array<std::size_t, kBuckets> cursor{};
    std::copy(bucketStart_.begin(), bucketStart_.end() - 1, cursor.begin());
    staging_.resize(list.instances.size());
    for (const Instance3D& inst : list.instances) {
        GpuInstance& g = staging_[cursor[bucketOf(inst)]++];
        std::memcpy(g.model, inst.model.m, sizeof g.model);
        g.rgba[0] = toByte(inst.color.r);
        g.rgba[1] = toByte(inst.color.g);
        g.rgba[2] = toByte(inst.color.b);
        g.rgba[3] = toByte(inst.color.a);
    }

    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later surface at the same depth replace the earlier one, which decals
    // need to show on the floor.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward-wound triangles appear clockwise in a left-handed world
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // Scenery alone also needs this block, because it is drawn with the flat look's program and
    // uniforms.
    if (!staging_.empty() || list.scenery) {
        // The lighting direction points the way the light travels; the shaders want the way back
        // to it, at unit length for the dot product.
        const Vec3 toLight = normalised(-lighting.direction);
        // Uniform values belong to a program, so each look needs its own copy of the camera and
        // the lights.
        for (const MeshProgram& mp : meshPrograms_) {
            glUseProgram(mp.id);
            glUniformMatrix4fv(mp.uViewProj, 1, GL_FALSE, viewProj.m);
            glUniform3f(mp.uToLight, toLight.x, toLight.y, toLight.z);
            glUniform3f(mp.uLight, lighting.light.r, lighting.light.g, lighting.light.b);
            glUniform3f(mp.uAmbient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
            glUniform3f(mp.uGround, lighting.ground.r, lighting.ground.g, lighting.ground.b);
            glUniform3f(mp.uRim, lighting.rim.r, lighting.rim.g, lighting.rim.b);
            glUniform3f(mp.uEye, camera.position.x, camera.position.y, camera.position.z);
        }
        glBindVertexArray(meshVao_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const std::size_t bytes = staging_.size() * sizeof(GpuInstance);
        if (staging_.size() > instanceCapacity_) {
            // Doubling keeps a slowly growing scene from changing size each frame: with room for
            // 100, a need for 101 reserves 200. The first upload reserves just what it needs.
            instanceCapacity_ = std::max<std::size_t>(staging_.size(), 2 * instanceCapacity_);
        }
        // Orphan last frame's storage so the upload never waits for the GPU to finish with it.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(GpuInstance)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
        // The uniform loop has left its last program in use, so the remembered one is forgotten
        // and the first bucket selects its own.
        currentProgram_ = 0;
        for (int b = 0; b < kBucketsPerPass; ++b) drawBucket(b);
    }
    if (list.scenery) {
        // The revision stands for the content: pieces changed under the same revision would not be
        // uploaded.
        if (list.sceneryRevision != sceneryRevision_) uploadScenery(*list.scenery, list.sceneryRevision);
        // Last of the opaque things: the ground under the building fails the depth test early.
        drawScenery();
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent things are still tested against the opaque depth but do not write their own, so
    // they cannot cut holes in one another.
    glDepthMask(GL_FALSE);
    drawShadows(list.shadows, viewProj);

    // The last entry is the total number of instances, so this asks whether the second pass holds
    // any.
    if (bucketStart_[kBuckets] > bucketStart_[kBucketsPerPass]) {
        glBindVertexArray(meshVao_);
        // Bound again because the scenery upload and the shadows bind other array buffers, and
        // pointInstanceAttributes() would record those instead.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // drawShadows() selects its program without noting it in currentProgram_, so the
        // remembered value may be wrong by now.
        currentProgram_ = 0;
        for (int b = kBucketsPerPass; b < kBuckets; ++b) drawBucket(b);
    }
    // Depth writes come back on for whatever is drawn next.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Bakes the pieces into one list of world-space triangles, so the whole of the scenery costs one
// draw call. Corners are repeated, not indexed, and only shape, pose and colour are carried over:
// a piece's pattern and alpha are ignored.
void Renderer3D::uploadScenery(const std::vector<Instance3D>& pieces, std::uint64_t revision) {
    std::vector<SceneryVertex> vertices;
    for (const Instance3D& piece : pieces) {
        const Mat4& m = piece.model;
        // Transforming the unit axes as directions yields the three columns of the matrix without
        // its translation.
        const Vec3 c0 = transformDirection(m, {1, 0, 0}), c1 = transformDirection(m, {0, 1, 0}),
                   c2 = transformDirection(m, {0, 0, 1});
        // Cofactor matrix, as the shader does: normals stay upright under a non-uniform scale.
        const Vec3 k0 = cross(c1, c2), k1 = cross(c2, c0), k2 = cross(c0, c1);
        // dot(c0, k0) is the determinant, negative for a mirrored piece. With x scaled by -1, c0
        // is (-1, 0, 0) and k0 is (1, 0, 0); the flip turns the normal of the +x face to -x, where
        // that face now lies.
        const float flip = dot(c0, k0) < 0.0f ? -1.0f : 1.0f;
        // Alpha is fixed at 255 because the scenery is drawn in the opaque pass.
        const std::uint8_t rgba[4] = {toByte(piece.color.r), toByte(piece.color.g), toByte(piece.color.b), 255};
        for (const MeshVertex& v : unitMeshes_[static_cast<int>(piece.shape)]) {
            const Vec3 p = transformPoint(m, {v.px, v.py, v.pz});
            const Vec3 n = normalised((k0 * v.nx + k1 * v.ny + k2 * v.nz) * flip);
            SceneryVertex out;
            out.position[0] = p.x, out.position[1] = p.y, out.position[2] = p.z;
            out.normal[0] = n.x, out.normal[1] = n.y, out.normal[2] = n.z;
            std::memcpy(out.rgba, rgba, sizeof rgba);
            vertices.push_back(out);
        }
    }
    // The vertex array refers to the buffer by its name, so refilling the same buffer keeps the
    // attribute pointers set in init() valid.
    glBindBuffer(GL_ARRAY_BUFFER, sceneryVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneryVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    sceneryVertices_ = static_cast<GLsizei>(vertices.size());
    // Noted even when there are no pieces, so an empty scenery is not rebuilt each frame.
    sceneryRevision_ = revision;
}

// Draws the baked triangles with the flat look, using the uniforms draw() set for this frame. It
// goes through currentProgram_ like drawBucket(), so the program stays put if the last opaque
// bucket was flat as well.
void Renderer3D::drawScenery() {
    if (sceneryVertices_ == 0) return;
    const GLuint program = meshPrograms_[kFlatLook].id;
    if (program != currentProgram_) {
        glUseProgram(program);
        currentProgram_ = program;
    }
    glBindVertexArray(sceneryVao_);
    // The pose attributes are switched off in this array: they read these constants.
    glVertexAttrib4f(2, 1, 0, 0, 0);
    // With location 2 above, these make the identity matrix by columns, so the world-space corners
    // pass through the shader unmoved.
    glVertexAttrib4f(3, 0, 1, 0, 0);
    glVertexAttrib4f(4, 0, 0, 1, 0);
    glVertexAttrib4f(5, 0, 0, 0, 1);
    glDrawArrays(GL_TRIANGLES, 0, sceneryVertices_);
    stats_.drawCalls += 1;
    stats_.triangles += sceneryVertices_ / 3;
}

// Draws the shadows as instances of one quad, in one call. Expects blending on and depth writes
// off, as draw() sets them, and leaves its own program and vertex array bound.
void Renderer3D::drawShadows(const std::vector<BlobShadow>& shadows, const Mat4& viewProj) {
    if (shadows.empty()) return;
    shadowStaging_.clear();
    for (const BlobShadow& s : shadows) {
        // The order must match the attribute offsets set in init(): four floats for centre and
        // radius, then one for opacity.
        const float v[5] = {s.position.x, s.position.y, s.position.z, s.radius, s.opacity};
        shadowStaging_.insert(shadowStaging_.end(), v, v + 5);
    }
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(uShadowViewProj_, 1, GL_FALSE, viewProj.m);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceVbo_);
    if (shadows.size() > shadowCapacity_) {
        shadowCapacity_ = std::max<std::size_t>(shadows.size(), 2 * shadowCapacity_);
    }
    // Fresh storage for each upload, as with the instances, at the full reserved size so that it
    // stays the same while the number of shadows varies.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowCapacity_ * 5 * sizeof(float)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(shadowStaging_.size() * sizeof(float)),
                    shadowStaging_.data());
    // The quad is flat, so with culling off its winding does not matter; culling goes back on for
    // the translucent meshes that follow.
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(shadows.size()));
    glEnable(GL_CULL_FACE);
    stats_.drawCalls += 1;
    stats_.triangles += 2 * static_cast<long long>(shadows.size());
}

}  // namespace wr::gfx
