// "Save replay" on the settings panel only asks the platform for the recording: the game it
// plays is the one it would have played without the tap, so a replay of the saved recording
// ends where the player saved it.
#include <gtest/gtest.h>

#include <string>

#include "support/level_run.h"

namespace wr {
namespace {

TEST(SaveReplay, TheButtonIsOnTheSettingsPanelAndChangesNothingInTheGame) {
    const std::string open = "0.5 press Canvas/Settings/BTN_Settings\n";
    const std::string dumpAt = "2.0 dump ";
    const test::LevelFolder tapped("save-replay-tapped"), left("save-replay-left");
    for (const test::LevelFolder* f : {&tapped, &left}) f->storeReturning(R"("TOTAL_GAME_MONEY": 0)");
    tapped.run(open + "1.0 press Canvas/Settings/Settings_Panel/BTN_Replay\n" + dumpAt + tapped.path("state.json") + "\n", 2.5);
    left.run(open + dumpAt + left.path("state.json") + "\n", 2.5);
    const nlohmann::json a = tapped.dump("state.json"), b = left.dump("state.json");
    ASSERT_TRUE(test::shown(a, "Canvas/Settings/Settings_Panel/BTN_Replay"));
    const nlohmann::json* label = test::dumpedObject(a, "Canvas/Settings/Settings_Panel/BTN_Replay/TXT");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->at("components").at("Label").at("text"), "Save replay");
    // Everything but the folder the prefs live in is the same.
    EXPECT_EQ(a.at("objects"), b.at("objects"));
    EXPECT_EQ(a.at("prefs"), b.at("prefs"));
    EXPECT_EQ(a.at("log"), b.at("log"));
    EXPECT_EQ(a.at("services"), b.at("services"));
}

}  // namespace
}  // namespace wr
