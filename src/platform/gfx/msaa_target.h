#pragma once
// A 4x multisampled colour and depth target the frame is drawn into, then resolved onto the
// framebuffer that was bound when the frame began (the window's, or a bench's stand-in):
// smooth edges on drivers whose window surface has no samples of its own. Falls back to
// drawing straight into that framebuffer where the GL cannot make one.
#include <GLES3/gl3.h>

namespace wr::gfx {

class MsaaTarget {
public:
    static constexpr int kWantedSamples = 4;

    MsaaTarget() = default;
    MsaaTarget(const MsaaTarget&) = delete;
    MsaaTarget& operator=(const MsaaTarget&) = delete;
    ~MsaaTarget() { shutdown(); }

    /// Binds the target for a frame of w x h pixels (rebuilt when the size changes); false
    /// (window bound instead) when multisampling is unavailable or switched off.
    bool begin(int widthPx, int heightPx);
    /// Resolves the frame onto the framebuffer bound before begin() and leaves that bound.
    void resolve();
    /// Frees the GL objects while the context is current.
    void shutdown();

    void setEnabled(bool on) { enabled_ = on; }
    int samples() const { return samples_; }

private:
    bool build(int w, int h);

    bool enabled_ = true;
    bool failed_ = false;  // the driver refused once: never asked again
    bool bound_ = false;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    GLuint screen_ = 0;  // where the frame resolves to
    int w_ = 0, h_ = 0, samples_ = 0;
};

}  // namespace wr::gfx
