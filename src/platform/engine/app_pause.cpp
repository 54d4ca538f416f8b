#include "platform/engine/app_pause.h"

#include "platform/engine/engine.h"

namespace wr {

AppPause::Change AppPause::apply(const RawInput& raw, Engine& engine, bool freeze) {
    const bool away = raw.focusLost || raw.enteredBackground;
    const bool back = raw.focusGained || raw.enteredForeground;
    // Both in one frame: the last word is the state the window is in now.
    if (away && !back && !paused_) {
        paused_ = true;
        froze_ = freeze;
        savedScale_ = engine.time.timeScale;
        if (froze_) engine.setTimeScale(0.0);
        return Change::Paused;
    }
    if (back && !away && paused_) {
        paused_ = false;
        if (froze_) engine.setTimeScale(savedScale_);
        return Change::Resumed;
    }
    return Change::None;
}

}  // namespace wr
