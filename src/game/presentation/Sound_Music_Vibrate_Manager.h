#pragma once
#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/ui/raw_image.h"

namespace wr::game {

/// The settings panel: first-run sound settings, applied at start and toggled by its buttons.
class Sound_Music_Vibrate_Manager : public Component {
public:
    Ref<RawImage> R_sound_Img;
    Ref<RawImage> R_Music_Img;
    Ref<RawImage> R_Vibrate_Img;
    std::string S_ON_Img, S_Off_Img;  ///< textures of the sound icon
    std::string M_ON_Img, M_Off_Img;  ///< textures of the music icon
    std::string V_ON_Img, V_Off_Img;  ///< textures of the vibration icon

    /// Applies the stored settings: listener volume, music, and the three icons.
    void CheckSound_Music();
    /// Toggles "SOUND", "MUSIC" or "VIBRATE"; any press re-applies all three settings.
    void Sound_Music_ON_Off(std::string_view which);

    void onStart() override;

private:
    void Vibrate_Call();
};

}  // namespace wr::game
