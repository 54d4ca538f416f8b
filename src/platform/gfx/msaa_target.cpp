/*
 * Keeps a multisampled framebuffer that a frame is drawn into and then blitted down to the
 * framebuffer bound before it. begin() picks up that framebuffer, rebuilds the target when needed
 * and binds it; resolve() does the blit, and does nothing unless begin() returned true. A failed
 * build or blit sets failed_, which shutdown() leaves set, so from then on begin() returns false
 * and frames go straight to the screen framebuffer.
 */
#include "platform/gfx/msaa_target.h"

#include <algorithm>

namespace wr::gfx {

bool MsaaTarget::build(int w, int h) {
    shutdown();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::min<int>(kWantedSamples, most);
    // A single sample would smooth nothing, so the target counts as unavailable.
    if (samples_ < 2) {
        failed_ = true;
        samples_ = 0;
        return false;
    }
    // A resolve needs the exact colour format of the framebuffer it lands in.
    GLint alpha = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, screen_ == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    // Errors left by earlier calls or by the query above are dropped, so the check after the build
    // sees only its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, alpha > 0 ? GL_RGBA8 : GL_RGB8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    if (!ok || glGetError() != GL_NO_ERROR) {
        shutdown();
        failed_ = true;
        return false;
    }
    w_ = w;
    h_ = h;
    return true;
}

bool MsaaTarget::begin(int w, int h) {
    bound_ = false;
    if (!enabled_ || failed_ || w <= 0 || h <= 0) return false;
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    // If the last frame was never resolved, the target itself may still be bound; taking it as the
    // screen would make it resolve onto itself.
    if (fbo_ != 0 && static_cast<GLuint>(screen) == fbo_) screen = static_cast<GLint>(screen_);
    const bool sameScreen = static_cast<GLuint>(screen) == screen_;
    screen_ = static_cast<GLuint>(screen);
    if ((w != w_ || h != h_ || fbo_ == 0 || !sameScreen) && !build(w, h)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    bound_ = true;
    return true;
}

void MsaaTarget::resolve() {
    if (!bound_) return;
    bound_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen_);
    // Source and destination rectangles match because a multisampled blit may not scale. Only
    // colour is copied; depth is not needed after the frame.
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    if (glGetError() != GL_NO_ERROR) {
        shutdown();  // the driver would not resolve: later frames draw straight to the window
        failed_ = true;
    }
}

void MsaaTarget::shutdown() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    w_ = h_ = 0;
    bound_ = false;
}

}  // namespace wr::gfx
