#pragma once
// Pauses the game while the window is out of focus or the app is in the background, and
// puts the time scale back as it was on return.
#include "platform/input/raw_input.h"

namespace wr {
class Engine;
}

namespace wr {

class AppPause {
public:
    enum class Change { None, Paused, Resumed };

    /// Reads this frame's focus and background flags; on Paused the caller flushes saves,
    /// on Resumed it tells the services the app is back. `freeze` false (tool runs) flushes
    /// without stopping game time.
    Change apply(const RawInput& raw, Engine& engine, bool freeze = true);
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
    bool froze_ = false;
    double savedScale_ = 1.0;
};

}  // namespace wr
