#pragma once
// Where the scene's widgets sit on screen this frame: anchors, UI scale, world-space widgets
// projected through the camera, and which button a finger lands on.
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/mat4.h"
#include "platform/sdl/ui_batch.h"
#include "platform/ui/widget.h"

namespace wr {
class Button;
class Scene;
}  // namespace wr

namespace wr::gfx {

/// The screen size the level's UI was laid out for, pixels.
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;
/// The narrowest width the layout's centred dialogs fit in at scale 1, pixels.
inline constexpr float kNarrowestWidth = 800.0f;

/// Scale of every UI pixel on a screen of w x h pixels: 1 at 1280 x 720; a portrait phone
/// scales by its width so dialogs still fit.
float uiScale(float widthPx, float heightPx);

/// The screen point an anchor names, pixels (y up).
Vec2 anchorPoint(Anchor anchor, float widthPx, float heightPx);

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
};

/// Every shown widget (object active in the hierarchy, component enabled), placed on a screen
/// of w x h pixels, in drawing order: world-space ones first, the farthest first (projected
/// through `viewProj`; off-screen or behind the camera: left out), then screen-space ones in
/// tree order, so signs in the world never cover a dialog.
void layoutWidgets(const Scene& scene, const Mat4& viewProj, float widthPx, float heightPx,
                   std::vector<PlacedWidget>& out);

/// The topmost placed button under (x, y) if it is interactable; null otherwise.
Button* buttonAt(const std::vector<PlacedWidget>& placed, float x, float y);

}  // namespace wr::gfx
