#pragma once
#include "platform/core/ref.h"

namespace wr::game {

/// The corner button of the settings panel: each press opens the panel or closes it again.
class Misc_Settings_Button : public Component {
public:
    ObjectRef Settings_Panel;  ///< the panel with the sound, music and vibration buttons

    void BT_Settings_Open_Close();
};

}  // namespace wr::game
