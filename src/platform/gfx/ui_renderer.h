#pragma once
// Draws a UiBatch over the 3D frame: one atlas texture, a shader for text and one for shapes,
// one draw per run of either in the batch's order (and per 16k quads).
// Needs a current OpenGL ES 3.0 context between init and shutdown.
#include <string>

#include <GLES3/gl3.h>

#include "platform/gfx/draw_list.h"
#include "platform/gfx/font_atlas.h"
#include "platform/gfx/ui_batch.h"

namespace wr::gfx {

class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    /// Builds the shader and uploads the glyph atlas; false with a one-line `error`.
    bool init(const FontAtlas& font, std::string* error);
    void shutdown();

    /// Draws the batch over whatever is in the framebuffer; viewport size in pixels.
    void draw(const UiBatch& batch, int widthPx, int heightPx);

    const RenderStats& stats() const { return stats_; }

private:
    static constexpr int kMaxQuadsPerDraw = 16384;  // 16-bit indices

    bool ready_ = false;
    GLuint programs_[2] = {};  // shapes, text
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLuint atlas_ = 0;
    GLint uScreen_[2] = {-1, -1};
    GLint uAtlas_[2] = {-1, -1};
    std::size_t vertexCapacity_ = 0;
    RenderStats stats_;
};

}  // namespace wr::gfx
