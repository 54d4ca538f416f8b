#pragma once
#include "platform/core/component.h"

namespace wr {

/// On the settings panel's "Save replay" button: a tap asks the platform for this game's
/// recording (the browser downloads it). It changes nothing in the game itself, so a replay of
/// the recording ends in the state the player saved it in.
class ReplaySave : public Component {
public:
    void Save();
};

}  // namespace wr
