#pragma once
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"

namespace wr::game {

/// The one player of the game's sound effects and of the background music.
class Sound_Manager : public Component {
public:
    /// The sound manager of the run; the first one created wins, later ones remove themselves.
    static Sound_Manager* instance;
    Ref<AudioSource> Playarea_BG;       ///< background music
    Ref<AudioSource> BT_Sound;          ///< button click
    Ref<AudioSource> BT_upgrade_Sound;  ///< successful purchase
    Ref<AudioSource> Item_Collect;      ///< item or patient picked up or handed over
    Ref<AudioSource> Unlock_New_Item;   ///< new bed bought
    Ref<AudioSource> MoneyCollect;      ///< money pile collected
    Ref<AudioSource> Recover_Sound;     ///< a patient leaves its bed healed

    void BT_CLICK_Sound();
    void BT_upgrade_CLICK_Sound();
    void BT_Item_Collect_Sound();
    void BT_Unlock_New_Item_Sound();
    void BT_MoneyCollect_Sound();
    void BT_Patient_Recover_Sound();

    /// Starts the music from its beginning at 0.25, unless "MusicOnOff" is set.
    void Game_PlaySound_Start();
    /// Silences the music; it keeps running so switching it on again restarts it.
    void Game_PlaySound_Stop();

    void onCreate() override;
    void onDestroy() override;

private:
    void playEffect(const Ref<AudioSource>& source);
};

}  // namespace wr::game
