#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <regex>
#include <thread>

#include "platform/prefs/prefs_store.h"
#include "support/run_game.h"

namespace wr {
namespace {

// A level whose one button changes the money, so a script that taps it every frame makes
// the game write prefs.json at the end of nearly every frame.
const char* const kBusyLevel = R"({"objects": [
  { "name": "GM", "components": { "Manager_Game": {}, "Manager_UI": { "TextCurrency": "Money" } } },
  { "name": "Money", "components": { "Label": {} } },
  { "name": "More", "components": { "Button": { "onClick": "Manager_UI.BT_Increase_MONEY_TEST" } } } ]})";

TEST(CrashSafety, KillingTheGameAtAnyMomentLeavesALoadablePrefsFile) {
    const std::string dir = test::freshDir("kill");
    test::writeText(dir + "/level.json", kBusyLevel);
    std::string script;
    for (int frame = 0; frame < 60 * 30; ++frame) script += std::to_string(frame / 60.0) + " press More\n";
    test::writeText(dir + "/taps.txt", script);

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMs(5, 250);
    int lastMoney = 0;
    for (int round = 0; round < 40; ++round) {
        const int pid = test::startGame({"--headless", "--seconds", "30", "--level", dir + "/level.json",
                                         "--data-dir", dir + "/data", "--input", dir + "/taps.txt"});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        const std::string text = test::readText(dir + "/data/prefs.json");
        if (text.empty()) continue;  // killed before the first write
        PrefsStore store;
        std::string why;
        ASSERT_TRUE(store.parse(text, &why)) << "round " << round << ": " << why;
        const int money = store.getInt("TOTAL_GAME_MONEY");
        EXPECT_GE(money, lastMoney) << "progress went backwards in round " << round;
        lastMoney = money;
    }
    EXPECT_GT(lastMoney, 50);  // the taps really made the game write
}

// The bot playing the real hospital from an empty folder, killed at random moments and
// restarted: each restart must load what the kill left, and that must be the currency of the
// frame the prefs writer last confirmed on disk or of a later frame.
TEST(CrashSafety, TheBotKilledAndRestartedKeepsWhatItsWriterConfirmed) {
    const std::string dir = test::freshDir("autoplay-kill");
    const test::RunResult r = test::runProgram(
        WR_SOAK_EXECUTABLE,
        {"--crash", "5", "--crash-seed", "7", "--kill-ms", "300-2500", "--data-dir", dir + "/data", "--autoplay"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("crash: 5 kills and restarts"), std::string::npos) << r.out;
    std::smatch played;
    ASSERT_TRUE(std::regex_search(r.out, played, std::regex("(\\d+) frames played"))) << r.out;
    EXPECT_GT(std::stoi(played[1]), 600) << "the runs got to play before their kills";
}

}  // namespace
}  // namespace wr
