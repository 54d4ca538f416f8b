/*
 * Turns the engine's state into one finished frame in two layers. The scene is walked into list_,
 * which is drawn through target_ at a size the pixel budget allows; the widgets and overlays are
 * then gathered in batch_ and drawn over it at full size. The steps of a frame depend on each
 * other: the scene walk fills the figures that widget arrangement reads, and the arranged widgets
 * feed motion and drawing. Strides, pops, widget motion and arrangement carry over between frames
 * until forgetScene() resets them.
 */
#include "platform/gfx/presenter.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/gfx/scene_drawing.h"
#include "platform/gfx/see_through.h"
#include "platform/gfx/ui_drawing.h"
#include "platform/gfx/widget_arrangement.h"

namespace wr::gfx {

namespace {

// A warm sun, a cool sky above and a warm bounce below, and a faint rim to lift figures off the floor.
gfx::Lighting sceneLighting() {
    gfx::Lighting l;
    l.light = {0.6f, 0.56f, 0.5f, 1.0f};
    l.ambient = {0.5f, 0.52f, 0.6f, 1.0f};
    l.ground = {0.36f, 0.3f, 0.28f, 1.0f};
    l.rim = {0.2f, 0.18f, 0.16f, 1.0f};
    return l;
}

// The player's object stands at the middle of its body.
constexpr float kPlayerHalfHeight = 1.05f;

}  // namespace

bool Presenter::init(const std::string& fontDir, const std::string& atlasPath, std::string* error,
                     std::string* note) {
    if (!font_.load(fontDir, atlasPath, error, note)) return false;
    // When ui_ fails, scene_ has already built its GL objects, so shutdown() releases both while
    // the context is still current.
    if (!scene_.init(error) || !ui_.init(font_, error)) {
        shutdown();
        return false;
    }
    batch_.setFont(&font_);
    return true;
}

// Also the clean-up path of a failed init(), so it may meet parts that were never built. Clearing
// placed_ leaves no widget to tap.
void Presenter::shutdown() {
    target_.shutdown();
    ui_.shutdown();
    scene_.shutdown();
    placed_.clear();
}

void Presenter::draw(const Engine& engine, const Overlays& overlays, int w, int h) {
    // An empty drawable would make the aspect fw / fh meaningless; placed_ and the sizes of the
    // last frame stay as they were.
    if (w <= 0 || h <= 0) return;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const gfx::StepBlend blend{&engine.stepPoses, engine.stepAlpha()};
    const gfx::Camera3D camera = gfx::fitToAspect(gfx::sceneCamera(engine.scene, blend), fw / fh);
    // Must come before drawScene, which asks pops_ about each object it visits and starts or
    // scales pops by this frame's clock.
    pops_.beginFrame(engine.time.unscaledTime);
    gfx::drawScene(engine.scene, engine.time.frameTime, list_, blend, &gaits_,
                   static_cast<float>(engine.time.frameDelta), &pops_);
    // The player is always seen whole: what stands between it and the camera fades.
    if (const GameObject* player = engine.scene.findWithTag("Player")) {
        // The correction moves the player from its latest step pose to the blended one, so fading
        // is judged where the player is seen, not where the step left it.
        const Vec3 at = transformPoint(gfx::blendCorrection(*player, blend), player->position());
        // Takes the feet and the full height: 1.05 below the middle, 2.1 tall.
        gfx::fadeWhatHides(list_, camera.position, at - Vec3{0, kPlayerHalfHeight, 0}, 2.0f * kPlayerHalfHeight);
    }
    // The scene at the budget's size, then the UI over it at the drawable's full density.
    scaler_.setBatterySaver(engine.uiOptions.batterySaver);
    // Multisampling is chosen for the highest step: a step down for long frames never adds it.
    const gfx::SceneSize room = gfx::chooseSceneSize(w, h, budget_, scaler_.topScale());
    gfx::SceneSize scene = gfx::chooseSceneSize(w, h, budget_, scaler_.scale());
    scene.samples = room.samples;
    // The size that begin() returns, not the one asked for, drives the clear and the 3D draw, and
    // is what sceneSize() reports.
    drawnScene_ = target_.begin(scene, room, w, h);
    gfx::clearFrame(drawnScene_.widthPx, drawnScene_.heightPx, kBackground);
    scene_.draw(list_, camera, sceneLighting(), drawnScene_.widthPx, drawnScene_.heightPx);
    target_.finish();

    // Laid out afresh every frame, so a rotation or a resize takes effect at once.
    const gfx::UiMetrics metrics = gfx::uiMetrics(fw, fh, display_, engine.uiOptions);
    const float scale = metrics.scale;
    // Works in the drawable's pixels with the camera the scene was drawn with, so signs stay over
    // their objects whatever size the scene was rendered at. list_.figures is this frame's, filled
    // by drawScene above.
    arranger_.arrange(engine.scene, gfx::viewProjection(camera, fw / fh), fw, fh, metrics, font_,
                      list_.figures, placed_);
    motion_.apply(placed_, engine.time.unscaledTime);
    batch_.clear();
    gfx::drawWidgets(placed_, scale, batch_, metrics.minTarget / gfx::kMinTouchPoints, fw, &motion_);
    motion_.drawRises(batch_, engine.time.unscaledTime, fw, fh);
    gfx::drawJoystick(overlays.joystick, scale, batch_);
    if (!overlays.notice.empty()) drawNotice(overlays.notice, metrics, fw);
    if (overlays.card) overlays.card->draw(engine.services.adverts, overlays.realSeconds, fw, fh, batch_);
    ui_.draw(batch_, w, h);
}

void Presenter::drawNotice(std::string_view notice, const gfx::UiMetrics& m, float fw) {
    // A notice keeps to the rule of every text: its floor of 16 pt, then two lines, on screen.
    constexpr float kNoticeCapPoints = 16.0f;
    const float scale = m.scale, pad = 12.0f * scale;
    // Cap height at size 1, so dividing a wanted cap height by it gives a font size. With 2 pixels
    // a point, a text scale of 1 and a ratio of 0.7, the floor is 32 / 0.7, about 45.7 pixels. A
    // font without a cap height gets no floor.
    const float perCap = font_.capHeight(1.0f, gfx::FontStyle::Bold);
    const float floorPx = perCap > 0.0f ? kNoticeCapPoints * gfx::pointPixels(m) * m.textScale / perCap : 0.0f;
    // Four pads: two inside the plate beside the text, two left over outside it; at least one
    // pixel on a tiny screen.
    const float room = std::max(m.safe.w - 4.0f * pad, 1.0f);
    const gfx::TextLines t =
        gfx::fitLines(notice, std::max(22.0f * scale * m.textScale, floorPx), floorPx, room, font_);
    // A lineBreak of 0 means the text fits on one line; otherwise it is the index of the character
    // to break at.
    const int lines = t.lineBreak ? 2 : 1;
    const float lineH = gfx::textHeight(font_, t.sizePx, 1);
    const gfx::Rect box{(fw - t.width) * 0.5f - pad, m.safe.y + pad, t.width + 2.0f * pad, lineH * lines + pad};
    batch_.drawRect(box, {0.12f, 0.12f, 0.14f, 0.8f}, 8.0f * scale);
    const gfx::Color colour{1.0f, 0.85f, 0.4f, 1.0f};
    const gfx::Rect text{box.x + pad, box.y + pad * 0.5f, t.width, lineH * lines};
    if (lines == 1) {
        batch_.drawTextInRect(text, notice, t.sizePx, colour, gfx::FontStyle::Bold);
        return;
    }
    // y grows upwards, so the first line takes the upper half of the box. The character at the
    // break is dropped: "Saving failed" broken at 6 gives "Saving" and "failed".
    batch_.drawTextInRect({text.x, text.y + lineH, text.w, lineH}, notice.substr(0, t.lineBreak), t.sizePx, colour,
                          gfx::FontStyle::Bold);
    batch_.drawTextInRect({text.x, text.y, text.w, lineH}, notice.substr(t.lineBreak + 1), t.sizePx, colour,
                          gfx::FontStyle::Bold);
}

// A whole frame of its own, drawn without engine, scene or target_; it reuses batch_ and leaves
// placed_ and the tracked motion untouched.
void Presenter::drawAwayProgress(double share, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float scale = gfx::uiScale(fw, fh);
    gfx::clearFrame(w, h, kBackground);
    batch_.clear();
    // At scale 1 a 400 pixel wide screen gets a bar of 320, and one of 1000 stops at 520.
    const float barW = std::min(fw * 0.8f, 520.0f * scale), barH = 28.0f * scale;
    const gfx::Rect bar{(fw - barW) * 0.5f, fh * 0.5f - barH * 0.5f, barW, barH};
    // The plate reaches 30 units below the bar and 100 above it, where the caption takes the
    // stretch from 22 to 72.
    const gfx::Rect plate{bar.x - 24.0f * scale, bar.y - 30.0f * scale, barW + 48.0f * scale, barH + 130.0f * scale};
    batch_.drawRect(plate, {0.15f, 0.22f, 0.32f, 0.96f}, 14.0f * scale);
    batch_.drawTextInRect({plate.x, bar.y + barH + 22.0f * scale, plate.w, 50.0f * scale}, "WHILE YOU WERE AWAY",
                          30.0f * scale, {1.0f, 1.0f, 1.0f, 1.0f}, gfx::FontStyle::Bold);
    batch_.drawRect(bar, {0.08f, 0.1f, 0.14f, 1.0f}, barH * 0.5f);
    const float filled = barW * static_cast<float>(std::clamp(share, 0.0, 1.0));
    // The ends are rounded by half the bar's height, so a fill no wider than that height cannot
    // keep its shape and is left out: at scale 1 on a 520 bar, shares up to about 5%.
    if (filled > barH) batch_.drawRect({bar.x, bar.y, filled, barH}, {0.22f, 0.72f, 0.40f, 1.0f}, barH * 0.5f);
    ui_.draw(batch_, w, h);
}

void Presenter::drawClearOnly(int w, int h) const { gfx::clearFrame(w, h, kBackground); }

void Presenter::finishGpu() const { glFinish(); }

gfx::RenderStats Presenter::stats() const {
    // Starts from a copy of the scene's figures, so adding the UI's counts does not change what
    // scene_ holds.
    gfx::RenderStats s = scene_.stats();
    s.drawCalls += ui_.stats().drawCalls;
    s.triangles += ui_.stats().triangles;
    return s;
}

// GL objects, font, budget and scaler stay, so the next scene can be drawn without another init().
void Presenter::forgetScene() {
    placed_.clear();
    gaits_ = {};
    motion_ = {};
    pops_ = {};
    arranger_ = {};
}

}  // namespace wr::gfx
