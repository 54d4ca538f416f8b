#pragma once
// A single-sampled colour and depth target of an exact size, standing in for a window's
// drawable: the benches draw every screen size into one of these, so a tall phone screen is
// not clipped by the bench's window and the clear covers the screen and nothing more.
#include <GLES3/gl3.h>

namespace wr::bench {

class ScreenTarget {
public:
    ScreenTarget() = default;
    ScreenTarget(const ScreenTarget&) = delete;
    ScreenTarget& operator=(const ScreenTarget&) = delete;
    ~ScreenTarget() { shutdown(); }

    /// Builds (when the size changed) and binds a w x h target; false when the GL refuses.
    bool bind(int w, int h) {
        if (fbo_ == 0 || w != w_ || h != h_) {
            shutdown();
            glGenFramebuffers(1, &fbo_);
            glGenRenderbuffers(1, &color_);
            glGenRenderbuffers(1, &depth_);
            glBindRenderbuffer(GL_RENDERBUFFER, color_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, depth_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
            w_ = w;
            h_ = h;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void shutdown() {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        fbo_ = color_ = depth_ = 0;
        w_ = h_ = 0;
    }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace wr::bench
