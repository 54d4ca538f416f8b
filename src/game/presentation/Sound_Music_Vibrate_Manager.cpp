/*
 * Keeps the sound, music and vibration switches in the prefs store as floats, where 0 means off. A
 * button press flips one stored value, and CheckSound_Music then derives the listener volume, the
 * music and the icons from the store again, as it also does at start. No copy of a setting is held
 * here, so a change must be stored before that call to take effect.
 */
#include "game/presentation/Sound_Music_Vibrate_Manager.h"

#include "game/core/prefs_keys.h"
#include "game/core/vibration.h"
#include "game/presentation/Sound_Manager.h"
#include "game/presentation/presentation_types.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"

namespace wr::game {

namespace {
// The stored sound value is only a switch: any value but 0 gives this loudness, so a stored 1 is
// heard at 0.6.
constexpr float kListenerOn = 0.6f;

void show(const Ref<RawImage>& icon, const std::string& texture) {
    if (RawImage* img = icon.get()) img->texture = texture;
}

/// Stores 1 for a setting that reads 0, else 0; true when it was switched on.
bool flip(PrefsStore& prefs, const char* key) {
    // Any value other than 0 counts as on, so 0.5 flips to 0, and the next flip gives 1.
    const bool on = prefs.getFloat(key) == 0.0f;
    prefs.setFloat(key, on ? 1.0f : 0.0f);
    return on;
}
}  // namespace

void Sound_Music_Vibrate_Manager::onStart() {
    Engine& e = engine();
    e.screenAwake = true;
    PrefsStore& prefs = e.prefs;
    // The marker keeps the defaults to the first run; without it each start would undo what the
    // player switched off. It has to be set before CheckSound_Music reads the values.
    if (prefs.getInt(keys::SettingsDefaults) == 0) {
        prefs.setFloat(keys::SoundVolume, 1.0f);
        prefs.setFloat(keys::Vibration, 1.0f);
        prefs.setFloat(keys::MusicVolume, 1.0f);
        prefs.setInt(keys::SettingsDefaults, keys::kBlockDone);
    }
    CheckSound_Music();
}

void Sound_Music_Vibrate_Manager::CheckSound_Music() {
    Engine& e = engine();
    const PrefsStore& prefs = e.prefs;
    const bool soundOff = prefs.getFloat(keys::SoundVolume) == 0.0f;
    e.listenerVolume = soundOff ? 0.0f : kListenerOn;
    show(R_sound_Img, soundOff ? S_Off_Img : S_ON_Img);

    const bool musicOff = prefs.getFloat(keys::MusicVolume) == 0.0f;
    // Without a sound manager the music is left alone, but its icon still follows the setting.
    if (Sound_Manager* sound = Sound_Manager::instance) {
        if (musicOff) sound->Game_PlaySound_Stop();
        else sound->Game_PlaySound_Start();
    }
    show(R_Music_Img, musicOff ? M_Off_Img : M_ON_Img);

    show(R_Vibrate_Img, prefs.getFloat(keys::Vibration) == 0.0f ? V_Off_Img : V_ON_Img);
}

void Sound_Music_Vibrate_Manager::Sound_Music_ON_Off(std::string_view which) {
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_CLICK_Sound();
    PrefsStore& prefs = engine().prefs;
    if (which == "SOUND") {
        flip(prefs, keys::SoundVolume);
    } else if (which == "VIBRATE") {
        // Pulses only when vibration was just switched on, as a sample of it, and after the new
        // value is stored.
        if (flip(prefs, keys::Vibration)) Vibrate_Call();
    } else if (which == "MUSIC") {
        flip(prefs, keys::MusicVolume);
    }
    CheckSound_Music();
}

void Sound_Music_Vibrate_Manager::Vibrate_Call() { VibrateIfAllowed(engine(), PulseKind::Success); }

void describe(TypeBuilder<Sound_Music_Vibrate_Manager>& type, UiSystem& ui) {
    using P = Sound_Music_Vibrate_Manager;
    type.field("R_sound_Img", &P::R_sound_Img)
        .field("R_Music_Img", &P::R_Music_Img)
        .field("R_Vibrate_Img", &P::R_Vibrate_Img)
        .field("S_ON_Img", &P::S_ON_Img, kFieldTexture)
        .field("S_Off_Img", &P::S_Off_Img, kFieldTexture)
        .field("M_ON_Img", &P::M_ON_Img, kFieldTexture)
        .field("M_Off_Img", &P::M_Off_Img, kFieldTexture)
        .field("V_ON_Img", &P::V_ON_Img, kFieldTexture)
        .field("V_Off_Img", &P::V_Off_Img, kFieldTexture);
    ui.addHandler("Sound_Music_Vibrate_Manager", "Sound_Music_ON_Off",
                  [](Component& c, std::string_view which) { static_cast<P&>(c).Sound_Music_ON_Off(which); });
}

}  // namespace wr::game
