// The sound manager's effects and music, and the settings panel's three toggles, on a small
// scene: a sound manager with its seven sources and a panel with three buttons and icons.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/prefs_keys.h"
#include "game/presentation/Sound_Manager.h"
#include "game/presentation/Sound_Music_Vibrate_Manager.h"
#include "game/presentation/presentation_types.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "support/test_world.h"

namespace wr::game {
namespace {

// Each name serves both as a field of Sound_Manager and as the name of the child object that holds
// the source, so the two must stay the same.
const char* const kSources[] = {"Playarea_BG", "BT_Sound", "BT_upgrade_Sound", "Item_Collect",
                                "Unlock_New_Item", "MoneyCollect", "Recover_Sound"};

// Returns the JSON of one root object with a child for each source. Fields refer to their sources
// by path, so for the name "Sound" the field BT_Sound holds "Sound/BT_Sound". Two managers in one
// scene therefore need different names.
std::string soundManagerObject(const std::string& name) {
    std::string fields, children;
    for (const char* s : kSources) {
        if (!fields.empty()) fields += ", ";
        fields += std::string("\"") + s + "\": \"" + name + "/" + s + "\"";
        children += std::string(children.empty() ? "" : ", ") + "{ \"name\": \"" + s +
                    "\", \"components\": { \"AudioSource\": { \"clip\": \"x\" } } }";
    }
    return "{ \"name\": \"" + name + "\", \"components\": { \"Sound_Manager\": { " + fields +
           " } }, \"children\": [ " + children + " ] }";
}

// In onClick, the text after the colon is the argument handed to the panel's method. The three
// toggles each have a child named Icon, which SoundWorld::icon looks up by path; the button named
// Other has none, so it can be pressed but not asked for its icon.
const char* const kPanel = R"(
  { "name": "Panel", "components": { "Sound_Music_Vibrate_Manager": {
      "R_sound_Img": "Panel/Sound/Icon", "R_Music_Img": "Panel/Music/Icon", "R_Vibrate_Img": "Panel/Vibrate/Icon",
      "S_ON_Img": "s_on", "S_Off_Img": "s_off", "M_ON_Img": "m_on", "M_Off_Img": "m_off",
      "V_ON_Img": "v_on", "V_Off_Img": "v_off" } },
    "children": [
      { "name": "Sound", "components": { "Button": { "onClick": "Sound_Music_Vibrate_Manager.Sound_Music_ON_Off:SOUND" } },
        "children": [ { "name": "Icon", "components": { "RawImage": {} } } ] },
      { "name": "Music", "components": { "Button": { "onClick": "Sound_Music_Vibrate_Manager.Sound_Music_ON_Off:MUSIC" } },
        "children": [ { "name": "Icon", "components": { "RawImage": {} } } ] },
      { "name": "Vibrate", "components": { "Button": { "onClick": "Sound_Music_Vibrate_Manager.Sound_Music_ON_Off:VIBRATE" } },
        "children": [ { "name": "Icon", "components": { "RawImage": {} } } ] },
      { "name": "Other", "components": { "Button": { "onClick": "Sound_Music_Vibrate_Manager.Sound_Music_ON_Off:sound" } } }
    ] })";

struct SoundWorld {
    test::TestWorld w;

    /// `prefs` runs before the first frame, as a stored state from an earlier run would.
    explicit SoundWorld(bool withSoundManager = true, bool withPanel = true,
                        const std::function<void(PrefsStore&)>& prefs = {}) {
        registerPresentationTypes(w.registry, w.engine.ui);
        std::string objects;
        if (withSoundManager) objects += soundManagerObject("Sound");
        if (withPanel) objects += std::string(objects.empty() ? "" : ",") + kPanel;
        const std::string level = R"({ "textures": ["s_on", "s_off", "m_on", "m_off", "v_on", "v_off"], "objects": [ )" +
                                  objects + " ] }";
        EXPECT_EQ(w.load(level), "");
        // Runs after the load and before the first frame, because the panel reads the stored
        // settings, or writes its defaults, in that frame.
        if (prefs) prefs(w.engine.prefs);
        w.frames(1);
    }
    // Needs a world built with the sound manager, as the result of the search is used without a
    // check. The same goes for music().
    AudioSource& source(const char* name) { return *w.find(std::string("Sound/") + name)->getComponent<AudioSource>(); }
    AudioSource& music() { return source("Playarea_BG"); }
    std::string icon(const char* button) {
        return w.find(std::string("Panel/") + button + "/Icon")->getComponent<RawImage>()->texture;
    }
    // Clicks through the UI and not by calling the panel, so the onClick text in the scene is put
    // to the test as well.
    bool press(const char* button) {
        return w.engine.ui.click(w.engine.scene, *w.find(std::string("Panel/") + button)->getComponent<Button>());
    }
    // The panel keeps its three settings as floats, 1 for on and 0 for off.
    float stored(const char* key) const { return w.engine.prefs.getFloat(key); }
    int successPulses() const { return w.engine.services.haptics.successCount; }
};

TEST(SoundManager, TheFirstOneCreatedStaysAndALaterOneRemovesItself) {
    test::TestWorld w;
    registerPresentationTypes(w.registry, w.engine.ui);
    ASSERT_EQ(w.load("{ \"objects\": [ " + soundManagerObject("First") + ", " + soundManagerObject("Second") + " ] }"), "");
    w.frames(1);
    ASSERT_NE(w.find("First"), nullptr);
    EXPECT_EQ(w.find("Second"), nullptr) << "the later one destroyed its own object";
    ASSERT_NE(Sound_Manager::instance, nullptr);
    EXPECT_EQ(&Sound_Manager::instance->object(), w.find("First"));

    // The instance is a static pointer and outlives the scene, so it has to be cleared when its
    // object goes; otherwise a later test would find it pointing at a destroyed manager.
    w.engine.scene.destroy(*w.find("First"));
    w.frames(1);
    EXPECT_EQ(Sound_Manager::instance, nullptr) << "no dangling instance once it is gone";
}

TEST(SoundManager, EachEffectPlaysItsOwnSourceOnlyWhileSoundOnOffReadsZero) {
    using Op = void (Sound_Manager::*)();
    const std::pair<Op, const char*> effects[] = {
        {&Sound_Manager::BT_CLICK_Sound, "BT_Sound"},
        {&Sound_Manager::BT_upgrade_CLICK_Sound, "BT_upgrade_Sound"},
        {&Sound_Manager::BT_Item_Collect_Sound, "Item_Collect"},
        {&Sound_Manager::BT_Unlock_New_Item_Sound, "Unlock_New_Item"},
        {&Sound_Manager::BT_MoneyCollect_Sound, "MoneyCollect"},
        {&Sound_Manager::BT_Patient_Recover_Sound, "Recover_Sound"},
    };
    // Here 0 means on and 1 means off, the reverse of the volume settings that the panel stores.
    for (const int soundOnOff : {0, 1}) {
        // Built without the panel, which would start the music in the first frame and raise its
        // play count.
        SoundWorld s(true, false);
        // Changed after the manager has started, so the setting must be read at the moment of each
        // call.
        s.w.engine.prefs.setInt(keys::SoundOnOff, soundOnOff);
        for (const auto& [op, played] : effects) {
            SCOPED_TRACE(played);
            (Sound_Manager::instance->*op)();
            // Goes through all seven sources, so an effect that also set off another source, or
            // the music, would fail.
            for (const char* name : kSources) {
                const int expected = (soundOnOff == 0 && std::string(name) == played) ? 1 : 0;
                EXPECT_EQ(s.source(name).playCount, expected) << name << " with SoundOnOff " << soundOnOff;
            }
            // Back to zero, so the next effect is judged by its own call alone.
            for (const char* name : kSources) s.source(name).playCount = 0;
        }
    }
}

TEST(SoundManager, MusicStartsAtAQuarterRestartsOnEachStartAndStopOnlySilencesIt) {
    SoundWorld s(true, false);
    Sound_Manager& sound = *Sound_Manager::instance;
    sound.Game_PlaySound_Start();
    EXPECT_TRUE(s.music().playing);
    EXPECT_FLOAT_EQ(s.music().volume, 0.25f);
    EXPECT_EQ(s.music().playCount, 1);

    sound.Game_PlaySound_Stop();
    EXPECT_TRUE(s.music().playing) << "the music runs on, silently";
    EXPECT_FLOAT_EQ(s.music().volume, 0.0f);

    sound.Game_PlaySound_Start();
    EXPECT_EQ(s.music().playCount, 2) << "started again from its beginning";
    EXPECT_FLOAT_EQ(s.music().volume, 0.25f);

    s.w.engine.prefs.setInt(keys::MusicOnOff, 1);
    // Stop still brings the volume from 0.25 to 0 with the music setting off. Start then does
    // nothing: the count stays at 2 and the volume at 0.
    sound.Game_PlaySound_Stop();
    sound.Game_PlaySound_Start();
    EXPECT_EQ(s.music().playCount, 2);
    EXPECT_FLOAT_EQ(s.music().volume, 0.0f);
}

TEST(SettingsPanel, AFirstStartStoresEverythingOnAndAppliesIt) {
    SoundWorld s;
    EXPECT_EQ(s.stored(keys::SoundVolume), 1.0f);
    EXPECT_EQ(s.stored(keys::MusicVolume), 1.0f);
    EXPECT_EQ(s.stored(keys::Vibration), 1.0f);
    // The mark that the defaults have been written. The next test stores it beforehand, and its
    // zeros are then left as they are.
    EXPECT_EQ(s.w.engine.prefs.getInt(keys::SettingsDefaults), 100);
    EXPECT_FLOAT_EQ(s.w.engine.listenerVolume, 0.6f);
    EXPECT_TRUE(s.w.engine.screenAwake);
    EXPECT_TRUE(s.music().playing);
    EXPECT_FLOAT_EQ(s.music().volume, 0.25f);
    EXPECT_EQ(s.icon("Sound"), "s_on");
    EXPECT_EQ(s.icon("Music"), "m_on");
    EXPECT_EQ(s.icon("Vibrate"), "v_on");
    // Applying vibration as on at the start gives no pulse; only a press that switches it on does.
    EXPECT_EQ(s.successPulses(), 0);
}

TEST(SettingsPanel, StoredSettingsAreAppliedFromTheFirstFrameAndNotOverwritten) {
    SoundWorld s(true, true, [](PrefsStore& p) {
        // Without this mark the first frame would count as a first start and store 1 over the
        // three zeros below.
        p.setInt(keys::SettingsDefaults, 100);
        p.setFloat(keys::SoundVolume, 0.0f);
        p.setFloat(keys::MusicVolume, 0.0f);
        p.setFloat(keys::Vibration, 0.0f);
    });
    EXPECT_FLOAT_EQ(s.w.engine.listenerVolume, 0.0f);
    EXPECT_EQ(s.icon("Sound"), "s_off");
    EXPECT_EQ(s.icon("Music"), "m_off");
    EXPECT_EQ(s.icon("Vibrate"), "v_off");
    EXPECT_FLOAT_EQ(s.music().volume, 0.0f);
    EXPECT_EQ(s.stored(keys::SoundVolume), 0.0f) << "the settings block ran once, long ago";
}

TEST(SettingsPanel, TheSoundButtonMutesEverythingButKeepsTheMusicRunning) {
    SoundWorld s;
    ASSERT_TRUE(s.press("Sound"));
    EXPECT_EQ(s.stored(keys::SoundVolume), 0.0f);
    // Sound is muted through the listener's volume, which covers whatever plays, so the music
    // source can run on untouched.
    EXPECT_FLOAT_EQ(s.w.engine.listenerVolume, 0.0f);
    EXPECT_EQ(s.icon("Sound"), "s_off");
    EXPECT_TRUE(s.music().playing);
    // The first frame's start was the first play, and this press makes the second.
    EXPECT_EQ(s.music().playCount, 2) << "every press re-applies the music: it restarts";
    // playCount records that the source was started, not that it could be heard, so the press that
    // mutes counts as well.
    EXPECT_EQ(s.source("BT_Sound").playCount, 1) << "the press clicks";

    ASSERT_TRUE(s.press("Sound"));
    EXPECT_EQ(s.stored(keys::SoundVolume), 1.0f);
    EXPECT_FLOAT_EQ(s.w.engine.listenerVolume, 0.6f);
    EXPECT_EQ(s.icon("Sound"), "s_on");
}

TEST(SettingsPanel, TheMusicButtonSilencesTheMusicAndRestartsItAtAQuarter) {
    SoundWorld s;
    ASSERT_TRUE(s.press("Music"));
    EXPECT_EQ(s.stored(keys::MusicVolume), 0.0f);
    EXPECT_FLOAT_EQ(s.music().volume, 0.0f);
    EXPECT_TRUE(s.music().playing);
    EXPECT_EQ(s.icon("Music"), "m_off");
    // Taken after the first press, so the comparison below measures the second press alone.
    const int plays = s.music().playCount;

    ASSERT_TRUE(s.press("Music"));
    EXPECT_EQ(s.stored(keys::MusicVolume), 1.0f);
    EXPECT_EQ(s.music().playCount, plays + 1);
    EXPECT_FLOAT_EQ(s.music().volume, 0.25f);
    EXPECT_EQ(s.icon("Music"), "m_on");
    EXPECT_FLOAT_EQ(s.w.engine.listenerVolume, 0.6f) << "music does not touch the master volume";
}

TEST(SettingsPanel, TheVibrationButtonPulsesOnlyWhenItSwitchesVibrationOn) {
    SoundWorld s;
    ASSERT_TRUE(s.press("Vibrate"));
    EXPECT_EQ(s.stored(keys::Vibration), 0.0f);
    EXPECT_EQ(s.icon("Vibrate"), "v_off");
    EXPECT_EQ(s.successPulses(), 0);

    // Of the two presses only this one goes from off to on, so the pulse count ends at 1.
    ASSERT_TRUE(s.press("Vibrate"));
    EXPECT_EQ(s.stored(keys::Vibration), 1.0f);
    EXPECT_EQ(s.icon("Vibrate"), "v_on");
    EXPECT_EQ(s.successPulses(), 1);
    EXPECT_EQ(s.w.engine.services.haptics.plainCount, 0) << "the panel's pulse is the success kind";
}

TEST(SettingsPanel, AnUnknownButtonTextOnlyClicksAndReapplies) {
    SoundWorld s;
    s.w.engine.listenerVolume = 0.3f;  // anything but what the store says
    ASSERT_TRUE(s.press("Other"));     // "sound": the match is case-sensitive
    EXPECT_EQ(s.stored(keys::SoundVolume), 1.0f);
    EXPECT_EQ(s.stored(keys::MusicVolume), 1.0f);
    EXPECT_EQ(s.stored(keys::Vibration), 1.0f);
    // The 0.3 set by hand is gone: a press applies the stored settings again even when its text
    // matches none of the toggles.
    EXPECT_FLOAT_EQ(s.w.engine.listenerVolume, 0.6f);
    EXPECT_EQ(s.source("BT_Sound").playCount, 1);
}

TEST(SettingsPanel, WithoutASoundManagerTheTogglesStillWork) {
    SoundWorld s(false, true);
    // The pointer is shared by the tests of one run, so null here also relies on the managers of
    // earlier worlds having cleared it.
    ASSERT_EQ(Sound_Manager::instance, nullptr);
    ASSERT_TRUE(s.press("Music"));
    ASSERT_TRUE(s.press("Sound"));
    EXPECT_EQ(s.stored(keys::MusicVolume), 0.0f);
    EXPECT_EQ(s.stored(keys::SoundVolume), 0.0f);
    EXPECT_EQ(s.icon("Music"), "m_off");
    // The master volume belongs to the engine and not to the sound manager, so muting works
    // without one.
    EXPECT_FLOAT_EQ(s.w.engine.listenerVolume, 0.0f);
}

}  // namespace
}  // namespace wr::game
