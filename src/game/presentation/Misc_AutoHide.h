#pragma once
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace wr::game {

/// A flash that shows for a moment each time it is switched on, then switches itself off
/// (the cash desk's slot flashes, for one).
class Misc_AutoHide : public Component {
public:
    float showSeconds = 0.6f;        ///< how long it stays on, seconds of game time
    bool destroyWhenHidden = false;  ///< a one-off (a burst set loose) goes for good

    void onEnable() override;

private:
    Routine Wait_Hide();
};

}  // namespace wr::game
