#pragma once
// How the player asked the screen's widgets to be shown: the game sets it from its settings,
// the layout reads it every frame. Drawing only; nothing here is game state.
#include <vector>

#include "platform/core/handle.h"

namespace wr {

struct UiOptions {
    /// Every label's text size, times the level's (1.25 for larger text).
    float textScale = 1.0f;
    /// Objects whose screen widgets, with everything under them, sit mirrored left to right
    /// (a left-handed player's drop button and settings gear).
    std::vector<ObjectHandle> mirrored;
    /// The battery saver: the scene drawn with fewer pixels.
    bool batterySaver = false;
};

}  // namespace wr
