/*
 * Draws a frame in two layers: the 3D scene first, then widgets, joystick, notice and card,
 * gathered into one 2D batch that is drawn over it. The camera is fitted to the drawable's aspect
 * once and serves both layers. The font is loaded before the renderers start, since the UI
 * renderer and the batch both use it.
 */
#include "platform/sdl/presenter.h"

#include <GLES3/gl3.h>

#include "platform/engine/engine.h"
#include "platform/sdl/scene_drawing.h"
#include "platform/sdl/ui_drawing.h"

namespace wr::sdl {

namespace {

// Softer than the renderer's default so the pale floor keeps its colour instead of white.
gfx::Lighting sceneLighting() {
    gfx::Lighting l;
    l.light = {0.66f, 0.64f, 0.6f, 1.0f};
    l.ambient = {0.4f, 0.42f, 0.46f, 1.0f};
    return l;
}

}  // namespace

bool Presenter::init(const std::string& fontDir, std::string* error) {
    if (!font_.load(fontDir, error)) return false;
    // If the scene renderer fails, the UI renderer is never started, yet shutdown() is called on
    // both.
    if (!scene_.init(error) || !ui_.init(font_, error)) {
        shutdown();
        return false;
    }
    batch_.setFont(&font_);
    return true;
}

void Presenter::shutdown() {
    ui_.shutdown();
    scene_.shutdown();
    placed_.clear();
}

void Presenter::draw(const Engine& engine, const Overlays& overlays, int w, int h) {
    // A window without area would make the aspect ratio below divide by zero.
    if (w <= 0 || h <= 0) return;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const gfx::Camera3D camera = gfx::fitToAspect(gfx::sceneCamera(engine.scene), fw / fh);
    gfx::drawScene(engine.scene, engine.time.frameTime, list_);
    gfx::clearFrame(w, h, kBackground);
    scene_.draw(list_, camera, sceneLighting(), w, h);

    const float scale = gfx::uiScale(fw, fh);
    // Uses the same camera and aspect as the scene, so world-space widgets stay on their objects.
    gfx::layoutWidgets(engine.scene, gfx::viewProjection(camera, fw / fh), fw, fh, placed_);
    batch_.clear();
    gfx::drawWidgets(placed_, scale, batch_);
    gfx::drawJoystick(overlays.joystick, scale, batch_);
    if (!overlays.notice.empty()) {
        const float size = 22.0f * scale;
        // At scale 1, a notice 100 pixels wide gets a box 124 wide and 39.6 high.
        const float width = batch_.measureText(overlays.notice, size) + 24.0f * scale;
        const gfx::Rect box{(fw - width) * 0.5f, 12.0f * scale, width, size * 1.8f};
        batch_.drawRect(box, {0.12f, 0.12f, 0.14f, 0.8f}, 8.0f * scale);
        batch_.drawTextInRect(box, overlays.notice, size, {1.0f, 0.85f, 0.4f, 1.0f});
    }
    if (overlays.card) overlays.card->draw(engine.services.adverts, overlays.realSeconds, fw, fh, batch_);
    ui_.draw(batch_, w, h);
}

void Presenter::drawClearOnly(int w, int h) const { gfx::clearFrame(w, h, kBackground); }

// Blocks until the GPU has completed every command issued so far.
void Presenter::finishGpu() const { glFinish(); }

gfx::RenderStats Presenter::stats() const {
    gfx::RenderStats s = scene_.stats();
    s.drawCalls += ui_.stats().drawCalls;
    s.triangles += ui_.stats().triangles;
    return s;
}

}  // namespace wr::sdl
