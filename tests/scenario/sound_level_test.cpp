// The real hospital's sound: settings written and applied at a first start, the settings
// panel's buttons pressed through scripted taps, and the vibration setting honoured by every
// pulse of a played round.
#include <gtest/gtest.h>

#include <string>

#include "support/level_run.h"

namespace wr {
namespace {

using Json = nlohmann::json;

// The result refers into the dump, so the dump has to outlive it. A missing object throws with its
// path, and a missing component throws from at(), so either ends the test as a failure.
const Json& component(const Json& dump, const std::string& path, const char* type) {
    const Json* o = test::dumpedObject(dump, path);
    if (!o) throw std::runtime_error("no object " + path + " in the dump");
    return o->at("components").at(type);
}
// A key that was never written reads as 0. Expecting 1 therefore proves that a value was stored,
// while expecting 0 does not tell a stored zero from an absent one.
float storedFloat(const Json& dump, const char* key) {
    const Json& floats = dump.at("prefs").at("float");
    return floats.contains(key) ? floats.at(key).get<float>() : 0.0f;
}
float listener(const Json& dump) { return dump.at("services").at("audio").at("listenerVolume").get<float>(); }
const Json& music(const Json& dump) { return component(dump, "Sound_Manager/Playarea_BG", "AudioSource"); }
std::string icon(const Json& dump, const char* button) {
    return component(dump, std::string("Canvas/Settings/Settings_Panel/") + button + "/IMG_Icon", "RawImage")
        .at("texture");
}
int pulses(const Json& dump, const char* kind) { return dump.at("services").at("haptics").at(kind); }

const std::string kPanel = "Canvas/Settings/Settings_Panel/";

TEST(SoundLevel, AFirstStartSwitchesEverythingOnAndThePanelsButtonsToggleItWhileItIsOpen) {
    // Both runs of this test use this one folder, which is how the second start finds the settings
    // of the first.
    const test::LevelFolder f("settings");
    f.run("0.5 press " + kPanel + "BTN_Sound\n"  // closed panel: not shown, so not pressed
          "1.0 dump " + f.path("start.json") + "\n"
          "1.5 press Canvas/Settings/BTN_Settings\n"
          "2.0 press " + kPanel + "BTN_Sound\n"
          "2.1 press " + kPanel + "BTN_Music\n"
          "2.2 press " + kPanel + "BTN_Vibrate\n"
          "2.5 dump " + f.path("off.json") + "\n"
          "3.0 press " + kPanel + "BTN_Vibrate\n"
          "3.5 press Canvas/Settings/BTN_Settings\n"
          "4.0 press " + kPanel + "BTN_Music\n"  // closed again
          "4.5 dump " + f.path("closed.json") + "\n",
          5);
    const Json start = f.dump("start.json");
    for (const char* key : {"Sound_Volume", "Music_Volume", "VIBRATION"}) EXPECT_EQ(storedFloat(start, key), 1.0f) << key;
    EXPECT_EQ(test::storedInt(start, "S_M_V_DEFAULT_ValueSET"), 100);
    // The stored setting is 1, but the level applied for it is 0.6, and 0.25 for the music below.
    // The settings act as switches here, not as the volumes themselves.
    EXPECT_FLOAT_EQ(listener(start), 0.6f);
    EXPECT_TRUE(start.at("services").at("screenAwake").get<bool>());
    EXPECT_TRUE(music(start).at("playing").get<bool>());
    EXPECT_FLOAT_EQ(music(start).at("volume").get<float>(), 0.25f);
    EXPECT_EQ(icon(start, "BTN_Sound"), "Sound_On");
    EXPECT_EQ(icon(start, "BTN_Music"), "Music_On");
    EXPECT_EQ(icon(start, "BTN_Vibrate"), "Vibrate_On");
    // The click sound counts presses that reached a button, so 0 shows that the one at 0.5 s,
    // before the panel was opened, was ignored.
    EXPECT_EQ(component(start, "Sound_Manager/BT_Sound", "AudioSource").at("playCount"), 0) << "no press got through";

    const Json off = f.dump("off.json");
    for (const char* key : {"Sound_Volume", "Music_Volume", "VIBRATION"}) EXPECT_EQ(storedFloat(off, key), 0.0f) << key;
    EXPECT_FLOAT_EQ(listener(off), 0.0f);
    EXPECT_TRUE(music(off).at("playing").get<bool>()) << "the music runs on, silent";
    EXPECT_FLOAT_EQ(music(off).at("volume").get<float>(), 0.0f);
    EXPECT_EQ(icon(off, "BTN_Sound"), "Sound_Off");
    EXPECT_EQ(icon(off, "BTN_Music"), "Music_Off");
    EXPECT_EQ(icon(off, "BTN_Vibrate"), "Vibrate_Off");
    EXPECT_EQ(pulses(off, "success"), 0) << "switching vibration off gives no pulse";
    // The clicks are the corner button at 1.5 s and the toggles at 2.0, 2.1 and 2.2 s. Plays are
    // counted even when they cannot be heard, since the sound was already off for the last ones.
    EXPECT_EQ(component(off, "Sound_Manager/BT_Sound", "AudioSource").at("playCount"), 4) << "the corner and three toggles click";

    const Json closed = f.dump("closed.json");
    // Vibration was pressed at 2.2 s and again at 3.0 s, so it is back on, and that second press
    // accounts for the single pulse.
    EXPECT_EQ(storedFloat(closed, "VIBRATION"), 1.0f);
    EXPECT_EQ(pulses(closed, "success"), 1) << "switching vibration on gives one pulse";
    EXPECT_FALSE(test::dumpedObject(closed, "Canvas/Settings/Settings_Panel")->at("activeSelf").get<bool>());
    // The panel closed at 3.5 s and the music press came at 4.0 s. Had it counted, the value would
    // have gone back to 1.
    EXPECT_EQ(storedFloat(closed, "Music_Volume"), 0.0f) << "a press on the closed panel does nothing";

    // The next start applies what was stored from the first frame on.
    f.run("0.1 dump " + f.path("again.json") + "\n", 0.5);
    const Json again = f.dump("again.json");
    EXPECT_FLOAT_EQ(listener(again), 0.0f);
    EXPECT_EQ(icon(again, "BTN_Sound"), "Sound_Off");
    EXPECT_EQ(icon(again, "BTN_Music"), "Music_Off");
    EXPECT_FLOAT_EQ(music(again).at("volume").get<float>(), 0.0f);
    // Writing the defaults again would have put 1 here.
    EXPECT_EQ(storedFloat(again, "Sound_Volume"), 0.0f) << "the first-run settings are not written twice";
}

TEST(SoundLevel, ARoundOfPlayPulsesOnlyWhileVibrationIsOn) {
    // The same round is played twice with only this setting changed. The sound counts are checked
    // in both passes, so having no pulses with vibration off cannot come from a round in which
    // nothing happened.
    for (const int vibration : {0, 1}) {
        SCOPED_TRACE(vibration);
        const test::LevelFolder f("no_pulse");
        // 100 is the mark a first start leaves behind, as the test above checks. With it in place
        // the settings written here stand as those of a returning player, so a vibration of 0 is
        // not replaced by the default 1.
        test::writeText(f.path("prefs.json"), R"({"format": 1, "int": {"S_M_V_DEFAULT_ValueSET": 100},
            "float": {"Sound_Volume": 1, "Music_Volume": 1, "VIBRATION": )" + std::to_string(vibration) + "}}");
        // The first patient served and its pile collected, then an upgrade zone and a bed pad.
        f.run("8.0  goto Hotspot_Pill 0.3\n"
              "12.0 goto Hospital/Beds/Bed_1 1.5\n"
              "16.0 goto Hospital/CashDesk/Cashier_Zone 0.3\n"
              "30.0 goto Hospital/Zones/Upgrade_Zone 0.3\n"
              "34.0 goto Hospital/Pads/Pad_Bed_1 0.3\n"
              "41.0 dump " + f.path("end.json") + "\n",
              42);
        const Json end = f.dump("end.json");
        EXPECT_EQ(component(end, "Sound_Manager/MoneyCollect", "AudioSource").at("playCount"), 1) << "a pile was collected";
        EXPECT_EQ(component(end, "Sound_Manager/Recover_Sound", "AudioSource").at("playCount"), 1);
        // 50 is what a new game starts with, so a balance under 150 is read as money spent after
        // 100 was earned.
        EXPECT_LT(test::storedInt(end, "TOTAL_GAME_MONEY"), 50 + 100) << "the pad took money";
        if (vibration == 0) {
            // Both kinds have to stay at zero, as the pad gives plain pulses and the pile and the
            // zone give success pulses.
            EXPECT_EQ(pulses(end, "plain"), 0);
            EXPECT_EQ(pulses(end, "success"), 0);
        } else {
            EXPECT_GT(pulses(end, "plain"), 0) << "the pad pulses as it takes money";
            // One pulse each from the pile and the zone makes 2. It is a lower bound, so further
            // success pulses do not fail the test.
            EXPECT_GE(pulses(end, "success"), 2) << "the pile and the zone pulse";
        }
    }
}

}  // namespace
}  // namespace wr
