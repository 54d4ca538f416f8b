#pragma once
// Where the scene's widgets sit on screen this frame: anchors, UI scale, world-space widgets
// projected through the camera, and which button a finger lands on.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/ref.h"
#include "platform/math/mat4.h"
#include "platform/gfx/ui_batch.h"
#include "platform/ui/ui_options.h"
#include "platform/ui/widget.h"

namespace wr {
class Button;
class Scene;
}  // namespace wr

namespace wr::gfx {

/// The screen size the level's UI was laid out for, pixels.
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;
/// The smallest side of a button a finger can hit, points (1/160 inch).
inline constexpr float kMinTouchPoints = 44.0f;
/// Dots per inch of one point.
inline constexpr float kPointDpi = 160.0f;

/// What the screen is: its density and the edges a notch or a rounded corner takes away.
struct DisplayInfo {
    float pixelsPerPoint = 1.0f;
    float insetTop = 0.0f, insetRight = 0.0f, insetBottom = 0.0f, insetLeft = 0.0f;  ///< pixels
};

/// How widgets are placed on one screen.
struct UiMetrics {
    float scale = 1.0f;      ///< screen pixels per layout pixel
    float minTarget = 44.0f; ///< smallest button side, pixels
    Rect safe;               ///< where widgets may sit, pixels (y up)
    // The player's choices (1 and none: the level as it is laid out).
    float textScale = 1.0f;                  ///< every label's text size, times its own
    std::span<const ObjectHandle> mirrored;  ///< objects placed mirrored left to right, with everything under them
};

/// Scale of every UI pixel on a screen of w x h pixels: the short side against the layout's
/// 720, in either orientation (1 at 1280 x 720, the same for 390 x 844 and 844 x 390).
float uiScale(float widthPx, float heightPx);

/// Scale, touch target and safe area for a screen of w x h pixels, with the player's text
/// scale and mirrored objects (kept by reference: `options` must outlive the metrics).
UiMetrics uiMetrics(float widthPx, float heightPx, const DisplayInfo& display = {}, const UiOptions& options = {});

/// The screen point an anchor names, pixels (y up).
Vec2 anchorPoint(Anchor anchor, float widthPx, float heightPx);
/// The point an anchor names on the rectangle `area`.
Vec2 anchorPoint(Anchor anchor, const Rect& area);

/// Rect of a screen-space widget: centred on anchor + offset, both offset and size scaled.
Rect anchoredRect(Anchor anchor, Vec3 offset, Vec3 size, float widthPx, float heightPx,
                  float scale);

/// Rect of a world-space widget whose object projects to `screen`, offset and size scaled.
Rect projectedRect(Vec2 screen, Vec3 offset, Vec3 size, float scale);

bool contains(const Rect& r, float x, float y);

enum class WidgetKind : unsigned char { Label, Button, Image, RawImage };

struct PlacedWidget {
    Ref<Widget> widget;
    WidgetKind kind = WidgetKind::Label;
    Rect rect;
    float depth = -1.0f;  ///< world-space: depth through the camera, 0..1; screen-space: -1
    float scale = 0.0f;   ///< the scale it was placed at (a dialog shrunk to fit has its own); 0: the screen's
    ObjectHandle group;   ///< screen-space: the object heading the widgets placed together with it
    Vec2 pivot;           ///< screen-space: its group's anchor point, where the group grows from; world: its object's point
    bool pinned = false;  ///< a kept-on-screen image held at the edge: its object is out of view
    float pointing = -1.5707964f;  ///< radians, screen axes (y up): toward its object when pinned, else down
    float opacity = 1.0f;  ///< drawn see-through below 1 (a button over a sign in the world)
    float textPx = 0.0f;   ///< a label: the size its text is drawn at (fitTexts); 0: not fitted yet
    std::size_t lineBreak = 0;  ///< a label in two lines: where the second starts (fitTexts); 0: one line
};

/// Every shown widget (object active in the hierarchy, component enabled), placed on a screen
/// of w x h pixels, in drawing order: world-space ones first, the farthest first (projected
/// through `viewProj`; its object off the screen or behind the camera: left out (one reaching past the
/// edge from an object in view is moved in by the SignSpacer), but an image that keeps on screen is then held at the safe area's edge on the line from the screen's centre toward it), then screen-space ones in
/// tree order, so signs in the world never cover a dialog.
/// Screen-space widgets hang from the safe area's anchors; a widget that would not fit in it
/// (a dialog on a narrow phone) shrinks, with everything under it, about its anchor and is
/// moved inside; every button is at least `minTarget` on each side. A mirrored object's
/// screen widgets swap left and right anchors and offsets, so they sit mirrored in the safe area.
void layoutWidgets(const Scene& scene, const Mat4& viewProj, float widthPx, float heightPx,
                   std::vector<PlacedWidget>& out);
void layoutWidgets(const Scene& scene, const Mat4& viewProj, float widthPx, float heightPx,
                   const UiMetrics& metrics, std::vector<PlacedWidget>& out);

/// The topmost placed button under (x, y) if it is interactable; null otherwise.
Button* buttonAt(const std::vector<PlacedWidget>& placed, float x, float y);

}  // namespace wr::gfx
