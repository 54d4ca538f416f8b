#pragma once
// Plays named clips; the renderer reads the last one and when it started.
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace wr {

class ClipPlayer : public Component {
public:
    std::string lastClip;
    int playCount = 0;
    double lastPlayedAt = 0.0;  ///< game seconds, lets the renderer play the clip's motion

    void Play(std::string_view clip);
};

}  // namespace wr
