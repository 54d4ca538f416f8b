#pragma once
// Draws one frame of the game: the scene as lit primitives, then its widgets, then the
// presenter's own overlays (joystick, advert card). Reads the engine, never changes the game.
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/advert_card.h"
#include "platform/gfx/appear_pop.h"
#include "platform/gfx/draw_list.h"
#include "platform/gfx/figure_drawing.h"
#include "platform/gfx/font_atlas.h"
#include "platform/input/pointer_router.h"
#include "platform/gfx/renderer3d.h"
#include "platform/gfx/scene_resolution.h"
#include "platform/gfx/scene_target.h"
#include "platform/gfx/sign_spacing.h"
#include "platform/gfx/ui_batch.h"
#include "platform/gfx/ui_layout.h"
#include "platform/gfx/ui_motion.h"
#include "platform/gfx/ui_renderer.h"
#include "platform/gfx/widget_arrangement.h"

namespace wr {
class Engine;
}

namespace wr::gfx {

/// Colour behind the hospital, where no floor is drawn.
inline constexpr gfx::Color kBackground{0.13f, 0.25f, 0.34f, 1.0f};

struct Overlays {
    JoystickView joystick;
    const AdvertCard* card = nullptr;
    double realSeconds = 0.0;  ///< the advert card's clock
    std::string_view notice;   ///< a small line at the foot of the screen (saving fails), or empty
};

class Presenter {
public:
    /// Reads the packed glyph atlas at `atlasPath` (or bakes it from the fonts in `fontDir`, with
    /// one line in `note` saying why) and builds the GL objects (a current ES 3.0 context is
    /// needed); false with a one-line `error`.
    bool init(const std::string& fontDir, const std::string& atlasPath, std::string* error,
              std::string* note);
    bool init(const std::string& fontDir, std::string* error) { return init(fontDir, {}, error, nullptr); }
    /// Frees the GL objects while the context is still current.
    void shutdown();

    /// The scene's fill budget (pixels, and samples for multisampling); the UI is not in it.
    void setPixelBudget(const gfx::PixelBudget& budget) { budget_ = budget; }
    const gfx::PixelBudget& pixelBudget() const { return budget_; }
    /// The real seconds since the last frame: long frames step the scene's scale down, short
    /// ones back up. Not called, the scale stays (a tool's run draws the same frame every time).
    void frameTook(double seconds) { scaler_.frameTook(seconds); }
    /// Half the scene's pixels (the player's battery saver); the frame rate stays.
    void setBatterySaver(bool on) { scaler_.setBatterySaver(on); }
    /// The scene's size in the last frame drawn.
    const gfx::SceneSize& sceneSize() const { return drawnScene_; }
    /// The screen's density and safe area (pixels); kept until changed.
    void setDisplay(const gfx::DisplayInfo& display) { display_ = display; }
    /// Draws the frame into a drawable of w x h pixels (not swapped).
    void draw(const Engine& engine, const Overlays& overlays, int widthPx, int heightPx);
    /// While a long time away plays: the screen says so, with a bar filled to `share` (0..1).
    void drawAwayProgress(double share, int widthPx, int heightPx);
    /// A frame with nothing but the clear: the baseline the stats compare against.
    void drawClearOnly(int widthPx, int heightPx) const;
    /// Waits until the GL has finished drawing (a software GL's work is CPU time too).
    void finishGpu() const;

    /// Another scene comes next (a run loads its next level): what is tracked per object of the
    /// last one (strides, widget motion, pops, groups) would be read for the new scene's objects.
    void forgetScene();
    /// Where each widget of the last frame sat: what the player could tap.
    const std::vector<gfx::PlacedWidget>& placed() const { return placed_; }
    /// Draw calls and triangles of the last frame, 3D and UI together.
    gfx::RenderStats stats() const;

private:
    /// The small line at the foot of the screen, on its plate.
    void drawNotice(std::string_view notice, const gfx::UiMetrics& metrics, float widthPx);

    gfx::FontAtlas font_;
    gfx::Renderer3D scene_;
    gfx::UiRenderer ui_;
    gfx::UiBatch batch_;
    gfx::DrawList3D list_;
    std::vector<gfx::PlacedWidget> placed_;
    gfx::DisplayInfo display_;
    gfx::PixelBudget budget_;
    gfx::SceneScaler scaler_;
    gfx::SceneTarget target_;
    gfx::SceneSize drawnScene_;
    gfx::Gaits gaits_;
    gfx::UiMotion motion_;
    gfx::AppearPops pops_;
    gfx::WidgetArranger arranger_;
};

}  // namespace wr::gfx
