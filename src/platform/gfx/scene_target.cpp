#include "platform/gfx/scene_target.h"

#include <algorithm>
#include <string>

#include "platform/gfx/gl_program.h"

namespace wr::gfx {

void SceneTarget::free(Buffers& b) {
    if (b.fbo) glDeleteFramebuffers(1, &b.fbo);
    if (b.color) glDeleteRenderbuffers(1, &b.color);
    if (b.depth) glDeleteRenderbuffers(1, &b.depth);
    if (b.texture) glDeleteTextures(1, &b.texture);
    b = {};
}

bool SceneTarget::make(Buffers& b, int w, int h, int samples, GLenum colourFormat, bool withDepth) {
    glGenFramebuffers(1, &b.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
    if (samples == 0) {  // read by the scaling draw
        glGenTextures(1, &b.texture);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, colourFormat, w, h);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.texture, 0);
    } else {
        glGenRenderbuffers(1, &b.color);
        glBindRenderbuffer(GL_RENDERBUFFER, b.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colourFormat, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &b.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// One triangle over the whole drawable, sampling the scene with bilinear filtering: cheaper on
// software and tiled GPUs than a scaled blit, which some drivers run through a generic path.
// The scene fills uScale of its texture; reads stop at its last texel centre (uLast), as a
// clamp to the edge of a texture of the scene's own size would.
constexpr const char* kScaleVertex = R"(#version 300 es
uniform vec2 uScale;
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p * uScale;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// highp: a phone's mediump is a half float, a texel off across a scene 1,500 pixels tall.
constexpr const char* kScaleFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
uniform vec2 uLast;
in vec2 vUv;
out vec4 colour;
void main() { colour = vec4(texture(uScene, min(vUv, uLast)).rgb, 1.0); }
)";

bool SceneTarget::buildScaler() {
    std::string error;
    program_ = buildProgram(kScaleVertex, kScaleFragment, "scene scaling", &error);
    if (program_ == 0) return false;
    glGenVertexArrays(1, &vao_);
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uScene"), 0);
    uScale_ = glGetUniformLocation(program_, "uScale");
    uLast_ = glGetUniformLocation(program_, "uLast");
    return true;
}

bool SceneTarget::build(const SceneSize& room) {
    freeBuffers();
    if (mostSamples_ < 0) glGetIntegerv(GL_MAX_SAMPLES, &mostSamples_);
    SceneSize want = room;
    if (want.samples > mostSamples_) want.samples = mostSamples_ >= 2 ? std::min(want.samples, static_cast<int>(mostSamples_)) : 0;
    // A multisample resolve needs the exact colour format of the framebuffer it lands in: the
    // drawable's (a scene of its size), or the texture a smaller step is resolved into, which
    // is made in that same format.
    GLint alpha = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    if (want.samples > 0)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, screen_ == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    while (glGetError() != GL_NO_ERROR) {
    }
    const GLenum format = alpha > 0 || want.samples == 0 ? GL_RGBA8 : GL_RGB8;
    bool ok = make(drawn_, want.widthPx, want.heightPx, want.samples, format, true);
    // A smaller step of a multisampled scene, or one smaller than the drawable, is resolved
    // into a texture and scaled.
    if (ok && want.samples > 0) ok = make(resolved_, want.widthPx, want.heightPx, 0, format, false);
    if (ok && program_ == 0) ok = buildScaler();
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    if (!ok || glGetError() != GL_NO_ERROR) {
        shutdown();
        failed_ = true;
        return false;
    }
    room_ = want;
    asked_ = room;
    checked_ = false;
    return true;
}

SceneSize SceneTarget::begin(const SceneSize& scene, const SceneSize& room, int w, int h) {
    bound_ = false;
    const SceneSize direct{w, h, 0};
    if (failed_ || w <= 0 || h <= 0 || scene.direct(w, h)) return direct;
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    if (drawn_.fbo != 0 && static_cast<GLuint>(screen) == drawn_.fbo) screen = static_cast<GLint>(screen_);
    const bool sameScreen = static_cast<GLuint>(screen) == screen_;
    screen_ = static_cast<GLuint>(screen);
    const bool sameRoom = room.widthPx == asked_.widthPx && room.heightPx == asked_.heightPx &&
                          room.samples == asked_.samples && w == screenW_ && h == screenH_;
    if (!sameRoom || drawn_.fbo == 0 || !sameScreen) {
        screenW_ = w;
        screenH_ = h;
        if (!build(room)) return direct;
    }
    drawnSize_ = {std::clamp(scene.widthPx, 1, room_.widthPx), std::clamp(scene.heightPx, 1, room_.heightPx),
                  room_.samples};
    glBindFramebuffer(GL_FRAMEBUFFER, drawn_.fbo);
    bound_ = true;
    return drawnSize_;
}

void SceneTarget::finish() {
    if (!bound_) return;
    bound_ = false;
    const int sw = drawnSize_.widthPx, sh = drawnSize_.heightPx;
    const bool same = sw == screenW_ && sh == screenH_;
    if (same) {  // multisampled at the drawable's size: resolved straight into it
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen_);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        GLuint texture = drawn_.texture;
        if (resolved_.fbo) {  // a multisampled scene resolves at its own size, then scales
            glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            texture = resolved_.texture;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, screen_);
        glViewport(0, 0, screenW_, screenH_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glUseProgram(program_);
        const float rw = static_cast<float>(room_.widthPx), rh = static_cast<float>(room_.heightPx);
        glUniform2f(uScale_, static_cast<float>(sw) / rw, static_cast<float>(sh) / rh);
        glUniform2f(uLast_, (static_cast<float>(sw) - 0.5f) / rw, (static_cast<float>(sh) - 0.5f) / rh);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    glViewport(0, 0, screenW_, screenH_);
    // Asked once, after the first frame only: glGetError waits for the GPU (a browser's is a
    // round trip to another process every frame).
    if (!checked_) {
        checked_ = true;
        if (glGetError() != GL_NO_ERROR) {
            shutdown();  // the driver would not scale: later frames draw straight into the drawable
            failed_ = true;
        }
    }
}

void SceneTarget::freeBuffers() {
    free(drawn_);
    free(resolved_);
    room_ = asked_ = drawnSize_ = {};
}

void SceneTarget::shutdown() {
    freeBuffers();
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    program_ = vao_ = 0;
    uScale_ = uLast_ = -1;
    bound_ = false;
}

}  // namespace wr::gfx
