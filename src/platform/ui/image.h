#pragma once
#include <string>

#include "platform/ui/widget.h"

namespace wr {

enum class FillMethod { None, Horizontal, Radial };

/// A sprite, optionally filled part way (progress rings, bars).
class Image : public Widget {
public:
    std::string sprite;        ///< name from the level's sprite table, empty for a plain panel
    float fillAmount = 1.0f;   ///< 0..1
    FillMethod fillMethod = FillMethod::None;
    /// World-space: while its object is off screen, drawn at the screen's edge toward it
    /// instead of not at all (a pointer to something out of view).
    bool keepOnScreen = false;
};

}  // namespace wr
