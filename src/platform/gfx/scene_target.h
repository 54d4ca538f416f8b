#pragma once
// Where the 3D scene is drawn when it is not drawn straight into the drawable: a colour and
// depth target of the scene's own size (multisampled when the budget has room), scaled onto
// the framebuffer that was bound when the frame began (the window's, or a bench's stand-in).
// The UI is then drawn over it at the drawable's full density. Falls back to drawing straight
// into that framebuffer where the GL cannot make the target.
#include <GLES3/gl3.h>

#include "platform/gfx/scene_resolution.h"

namespace wr::gfx {

class SceneTarget {
public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget() { shutdown(); }

    /// Binds where a scene of `scene`'s size is drawn for a drawable of w x h; returns the size
    /// actually drawn (the drawable's own when drawn straight into it). The buffers are made at
    /// `room`'s size and samples, the largest scene asked for at this drawable, and a smaller
    /// scene is drawn into their lower-left corner: stepping the scale makes no new buffers
    /// (making them stalls a browser's GL for a round trip to the GPU process).
    SceneSize begin(const SceneSize& scene, const SceneSize& room, int drawableW, int drawableH);
    /// Puts the scene onto the drawable (resolved and scaled) and leaves the drawable bound.
    void finish();
    /// Frees the GL objects while the context is current.
    void shutdown();

private:
    struct Buffers {
        GLuint fbo = 0, color = 0, depth = 0, texture = 0;
    };
    bool build(const SceneSize& room);
    static bool make(Buffers& b, int w, int h, int samples, GLenum colourFormat, bool withDepth);
    static void free(Buffers& b);
    void freeBuffers();
    bool buildScaler();

    bool failed_ = false;  // the driver refused once: never asked again
    bool bound_ = false;
    bool checked_ = false;  // the first scaled frame after a build was checked for errors
    Buffers drawn_;     // what the scene is drawn into (multisampled or not)
    Buffers resolved_;  // a multisampled scene resolved at its own size, before scaling
    GLuint screen_ = 0;
    GLuint program_ = 0, vao_ = 0;  // the scaling draw
    GLint uScale_ = -1, uLast_ = -1;
    GLint mostSamples_ = -1;  // the GL's limit, asked once
    SceneSize room_, asked_;  // the buffers as made, and as asked for (the GL may have fewer samples)
    SceneSize drawnSize_;     // this frame's scene, within room_
    int screenW_ = 0, screenH_ = 0;
};

}  // namespace wr::gfx
