/*
 * Uploads a batch's quads once per draw and paints them in order, switching between two shader
 * programs that share one vertex layout. init creates the programs, buffers and atlas texture, and
 * draw does nothing until it has succeeded. draw sends the vertices whole, then walks them in
 * chunks that 16-bit indices can reach, and within a chunk in runs of text or shapes. shutdown
 * drops the GL objects and returns to the state before init. The glyphs are copied only in init,
 * so a changed font needs another init.
 */
#include "platform/gfx/ui_renderer.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/gfx/gl_program.h"

namespace wr::gfx {
namespace {

// Positions arrive in pixels with y up from the bottom left: on a screen 800 wide, x 0 maps to -1,
// 400 to 0 and 800 to 1. Flat outputs take one vertex's value for a whole triangle, so a quad's
// four vertices must agree on them. The locations match those in init and draw.
const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec3 a_mode;
layout(location = 5) in vec4 a_clip;
layout(location = 6) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_screen;
out vec2 v_uv;
out vec2 v_local;
flat out vec4 v_shape;
flat out vec3 v_mode;
flat out vec4 v_clip;
flat out float v_sweepCos;
out vec4 v_color;
void main() {
    v_screen = a_pos;
    v_uv = a_uv;
    v_local = a_local;
    v_shape = a_shape;
    v_mode = a_mode;
    v_clip = a_clip;
    v_sweepCos = cos(a_mode.z * 6.2831853);  // where a radial fill ends, once a quad
    v_color = a_color;
    gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Built twice, for text (TEXT 1) and for shapes (TEXT 0): a software GL runs every branch
// for every fragment, so a panel would pay for the glyphs' filtered texture reads.
const char* kUiFs = R"(
precision highp float;
uniform sampler2D u_atlas;
in vec2 v_screen;
in vec2 v_uv;
in vec2 v_local;
flat in vec4 v_shape;
flat in vec3 v_mode;
flat in vec4 v_clip;
flat in float v_sweepCos;
in vec4 v_color;
out vec4 o_color;
float roundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    float a;
    vec3 rgb = v_color.rgb;
#if TEXT
        // Distance field: the edge at 0.5, antialiased over a screen pixel, a dark outline outside it.
        float d = texture(u_atlas, v_uv).r;
        float w = max(fwidth(d) * 0.75, 0.004);
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        float outline = smoothstep(0.34 - w, 0.34 + w, d);
        float dark = dot(rgb, vec3(0.3, 0.59, 0.11)) < 0.35 ? 0.0 : 1.0;  // dark text needs none
        a = mix(fill, outline, dark);
        rgb = mix(vec3(0.06, 0.08, 0.12), rgb, dark > 0.5 ? fill : 1.0);
#else
        float d = roundBox(v_local, v_shape.xy, v_shape.z);
        if (v_shape.w > 0.0) d = abs(d + v_shape.w * 0.5) - v_shape.w * 0.5;
        a = clamp(0.5 - d, 0.0, 1.0);
#endif
    if (v_mode.y > 0.5) {
        vec2 p = v_screen - v_clip.xy;
        if (v_mode.y < 1.5) {
            if (p.x > -v_clip.z + 2.0 * v_clip.z * v_mode.z) a = 0.0;
        } else {
            // Shown from the top clockwise to the fill's angle, compared by cosines: no atan
            // per pixel. Right of centre the angle runs 0..180 degrees and its cosine falls;
            // left of it 180..360 and its cosine rises.
            float c = length(p) * v_sweepCos;
            bool shown = v_mode.z <= 0.5 ? (p.x >= 0.0 && p.y >= c) : (p.x >= 0.0 || p.y <= c);
            if (!shown) a = 0.0;
        }
    }
    if (a <= 0.0) discard;
    o_color = vec4(rgb, v_color.a * a);
}
)";

}  // namespace

// Makes GL calls only if something is still allocated, and then the context must be current.
UiRenderer::~UiRenderer() { shutdown(); }

bool UiRenderer::init(const FontAtlas& font, std::string* error) {
    shutdown();
    for (int text = 0; text < 2; ++text) {
        // The version line has to come first in a shader, so the define follows it and kUiFs
        // carries neither.
        const std::string fs = "#version 300 es\n#define TEXT " + std::to_string(text) + "\n" + kUiFs;
        programs_[text] = buildProgram(kUiVs, fs.c_str(), "ui", error);
        if (programs_[text] == 0) {
            shutdown();
            return false;
        }
        uScreen_[text] = glGetUniformLocation(programs_[text], "u_screen");
        uAtlas_[text] = glGetUniformLocation(programs_[text], "u_atlas");
    }

    glGenVertexArrays(1, &vao_);
    // The vertex array records the attribute set-up and the index buffer binding below, so draw
    // gets the indices back by binding it.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto attr = [](GLuint loc, GLint n, GLenum type, bool norm, std::size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, type, norm ? GL_TRUE : GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attr(0, 2, GL_FLOAT, false, offsetof(UiVertex, x));
    attr(1, 2, GL_FLOAT, false, offsetof(UiVertex, u));
    attr(2, 2, GL_FLOAT, false, offsetof(UiVertex, lx));
    // Half width, half height, corner radius and ring thickness. A thickness of 4 keeps the 4
    // pixels just inside the edge; 0 fills the shape.
    attr(3, 4, GL_FLOAT, false, offsetof(UiVertex, hw));
    // Text flag, fill kind and filled fraction. A kind of 0 shows the whole quad, 1 cuts from the
    // right and 2 sweeps clockwise from the top: a fraction of 0.25 then leaves the upper right
    // quarter.
    attr(4, 3, GL_FLOAT, false, offsetof(UiVertex, mode));
    // The fill's centre, then its half width: around centre x 300 with half width 100, a fraction
    // of 0.25 hides a level fill right of x 250.
    attr(5, 4, GL_FLOAT, false, offsetof(UiVertex, cx));
    attr(6, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, rgba));

    std::vector<GLushort> indices(static_cast<std::size_t>(kMaxQuadsPerDraw) * 6);
    for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
        // The last quad ends at 16383 * 4 + 3 = 65535, the largest value a GLushort holds, so
        // kMaxQuadsPerDraw cannot grow with this index type.
        const auto b = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {b, static_cast<GLushort>(b + 1), static_cast<GLushort>(b + 2),
                                  b, static_cast<GLushort>(b + 2), static_cast<GLushort>(b + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Atlas rows are packed one byte a pixel; the default alignment of 4 would skip bytes when a
    // width is no multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font.loaded()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0,
                     GL_RED, GL_UNSIGNED_BYTE, font.pixels().data());
    } else {
        // Without a font a single zero texel keeps the texture valid. It lies below the outline's
        // threshold, so text quads are discarded while shapes still draw.
        const std::uint8_t empty = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
    }
    // The mipmap filter below needs the full chain; without it the texture is incomplete and
    // samples as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    if (!noGlError("UI renderer set-up", error)) {
        shutdown();
        return false;
    }
    ready_ = true;
    return true;
}

void UiRenderer::shutdown() {
    for (GLuint& p : programs_) {
        if (p) glDeleteProgram(p);
        p = 0;
    }
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    vbo_ = ibo_ = vao_ = atlas_ = 0;
    vertexCapacity_ = 0;
    ready_ = false;
}

void UiRenderer::draw(const UiBatch& batch, int widthPx, int heightPx) {
    // Cleared before the early return, so a skipped draw does not report the last frame's counts.
    stats_ = {};
    const std::vector<UiVertex>& verts = batch.vertices();
    if (!ready_ || verts.empty() || widthPx <= 0 || heightPx <= 0) return;
    glViewport(0, 0, widthPx, heightPx);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Keep the framebuffer opaque so screenshots never come out see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so both need theirs. The loop ends with the text program in
    // use, which is what current starts from.
    for (int text = 0; text < 2; ++text) {
        glUseProgram(programs_[text]);
        glUniform2f(uScreen_[text], static_cast<float>(widthPx), static_cast<float>(heightPx));
        glUniform1i(uAtlas_[text], 0);
    }
    GLuint current = programs_[1];
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    vertexCapacity_ = std::max(vertexCapacity_, verts.size());
    // Orphaning: the driver hands out fresh storage instead of waiting on last frame's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(UiVertex)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(verts.size() * sizeof(UiVertex)),
                    verts.data());
    const std::size_t quads = verts.size() / 4;
    for (std::size_t first = 0; first < quads; first += kMaxQuadsPerDraw) {
        // 20000 quads go out as 16384 and then 3616.
        const std::size_t count = std::min<std::size_t>(kMaxQuadsPerDraw, quads - first);
        // Base vertex is not in ES 3.0: re-point the attributes at this chunk instead.
        const std::size_t base = first * 4 * sizeof(UiVertex);
        const std::size_t offsets[7] = {offsetof(UiVertex, x),  offsetof(UiVertex, u),
                                        offsetof(UiVertex, lx), offsetof(UiVertex, hw),
                                        offsetof(UiVertex, mode), offsetof(UiVertex, cx),
                                        offsetof(UiVertex, rgba)};
        const GLint sizes[7] = {2, 2, 2, 4, 3, 4, 4};
        for (GLuint loc = 0; loc < 7; ++loc) {
            const bool color = loc == 6;
            glVertexAttribPointer(loc, sizes[loc], color ? GL_UNSIGNED_BYTE : GL_FLOAT,
                                  color ? GL_TRUE : GL_FALSE, sizeof(UiVertex),
                                  reinterpret_cast<const void*>(base + offsets[loc]));
        }
        // Runs of text and of shapes, in the batch's order so overlaps stay as painted.
        for (std::size_t q = first; q < first + count;) {
            // The first vertex speaks for its quad. Two text quads, five shapes and one text quad
            // make three draws.
            const bool text = verts[q * 4].mode > 0.5f;
            std::size_t end = q + 1;
            while (end < first + count && (verts[end * 4].mode > 0.5f) == text) ++end;
            const GLuint program = programs_[text ? 1 : 0];
            if (program != current) {
                glUseProgram(program);
                current = program;
            }
            // Counted from the chunk's start, as the attribute pointers already moved there.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - q) * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>((q - first) * 6 * sizeof(GLushort)));
            stats_.drawCalls += 1;
            stats_.triangles += 2 * static_cast<long long>(end - q);
            q = end;
        }
    }
    glBindVertexArray(0);
    // Depth writes must be back on or a later depth clear would do nothing. Depth testing and
    // culling stay off for the caller to enable.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace wr::gfx
