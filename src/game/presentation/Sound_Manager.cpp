/*
 * Plays effects and background music through audio sources the scene assigns, reached by other
 * code through one shared instance. Each effect method passes its source to playEffect, which
 * checks the sound setting at every call, so a change counts from the next effect on. An
 * unassigned source is simply silent.
 */
#include "game/presentation/Sound_Manager.h"

#include "game/core/prefs_keys.h"
#include "game/presentation/presentation_types.h"
#include "platform/engine/engine.h"

namespace wr::game {

namespace {
constexpr float kMusicVolume = 0.25f;
}  // namespace

Sound_Manager* Sound_Manager::instance = nullptr;

void Sound_Manager::onCreate() {
    if (!instance) {
        instance = this;
        return;
    }
    // A second sound manager would play every effect twice: the first one stays.
    scene().destroy(object());
}

void Sound_Manager::onDestroy() {
    // A rejected duplicate also comes through here when it is destroyed; the check keeps it from
    // clearing the pointer to the manager that stayed.
    if (instance == this) instance = nullptr;
}

void Sound_Manager::playEffect(const Ref<AudioSource>& source) {
    // 0 means on here; any other value mutes.
    if (engine().prefs.getInt(keys::SoundOnOff) != 0) return;
    if (AudioSource* s = source.get()) s->Play();
}

void Sound_Manager::BT_CLICK_Sound() { playEffect(BT_Sound); }
void Sound_Manager::BT_upgrade_CLICK_Sound() { playEffect(BT_upgrade_Sound); }
void Sound_Manager::BT_Item_Collect_Sound() { playEffect(Item_Collect); }
void Sound_Manager::BT_Unlock_New_Item_Sound() { playEffect(Unlock_New_Item); }
void Sound_Manager::BT_MoneyCollect_Sound() { playEffect(MoneyCollect); }
void Sound_Manager::BT_Patient_Recover_Sound() { playEffect(Recover_Sound); }

void Sound_Manager::Game_PlaySound_Start() {
    if (engine().prefs.getInt(keys::MusicOnOff) != 0) return;
    AudioSource* music = Playarea_BG.get();
    if (!music) return;
    music->Play();
    // Needed at each start, because stopping only sets the volume to 0 and would leave the music
    // mute.
    music->volume = kMusicVolume;
}

void Sound_Manager::Game_PlaySound_Stop() {
    if (AudioSource* music = Playarea_BG.get()) music->volume = 0.0f;
}

void describe(TypeBuilder<Sound_Manager>& type) {
    using S = Sound_Manager;
    type.field("Playarea_BG", &S::Playarea_BG)
        .field("BT_Sound", &S::BT_Sound)
        .field("BT_upgrade_Sound", &S::BT_upgrade_Sound)
        .field("Item_Collect", &S::Item_Collect)
        .field("Unlock_New_Item", &S::Unlock_New_Item)
        .field("MoneyCollect", &S::MoneyCollect)
        .field("Recover_Sound", &S::Recover_Sound);
}

}  // namespace wr::game
