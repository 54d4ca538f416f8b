#pragma once
// Turns the placed widgets into UiBatch calls: labels, buttons, images with their fill,
// raw images; and the floating joystick over them.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/pointer_router.h"
#include "platform/gfx/ui_batch.h"
#include "platform/gfx/ui_layout.h"
#include "platform/gfx/ui_motion.h"

namespace wr {
class Image;
}

namespace wr::gfx {

/// Sprite of a level's sprite or texture name, any letter case ("coin", "Ring"); level-only
/// names such as "panel" map to the nearest drawn shape; nullopt when none fits.
std::optional<Sprite> spriteForName(std::string_view name);

/// A picture drawn as a plain box (no sprite, or a square or rounded one), which may stretch;
/// one of at least `shareOfScreen` of a w x h screen at the head of a group is a dialog's panel,
/// covering the world behind it.
bool isPlainPanel(const Image& image);
bool headsADialog(const std::vector<PlacedWidget>& placed, ObjectHandle head, float widthPx, float heightPx);

/// Appends every placed widget in order (later ones on top); `scale` is the UI scale,
/// `pointPx` the screen pixels of a point (labels keep their smallest capitals in points);
/// a label draws as fitTexts set it (one not fitted: at its size, widened round its text and
/// kept within `screenWidth`, 0: no check); a counter draws the number `motion` says it has
/// counted to (none: its text).
void drawWidgets(const std::vector<PlacedWidget>& placed, float scale, UiBatch& batch, float pointPx = 1.0f,
                 float screenWidth = 0.0f, const UiMotion* motion = nullptr);

/// The ring where the finger went down and the knob under it, pixels.
void drawJoystick(const JoystickView& joystick, float scale, UiBatch& batch);

}  // namespace wr::gfx
