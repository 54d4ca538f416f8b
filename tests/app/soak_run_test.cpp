/*
 * Runs the real soak program on tiny levels written to a fresh folder, then judges it by its exit
 * code and printed lines. One level breaks the money rule on purpose and must end the run early
 * with code 1; the other does nothing wrong and must last the full time and exit with 0.
 */
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace wr {
namespace {

// The money button pays without a pile: the soak must stop at the first minute and say so.
TEST(SoakRun, MoneyFromNowhereStopsTheSoakWithOneLineNamingTheMinute) {
    // The scripted press lands inside the first minute, so the first check already sees 500
    // collected. The level has no piles, which allows 0 x 25 = 0.
    const std::string dir = test::freshDir("soak-money");
    test::writeText(dir + "/level.json", R"({"objects": [
      { "name": "GM", "components": { "Manager_Game": {}, "Manager_UI": { "TextCurrency": "Money" } } },
      { "name": "Money", "components": { "Label": {} } },
      { "name": "More", "components": { "Button": { "onClick": "Manager_UI.BT_Increase_MONEY_TEST" } } } ]})");
    test::writeText(dir + "/tap.txt", "30 press More\n");
    const test::RunResult r = test::runProgram(
        WR_SOAK_EXECUTABLE, {"--minutes", "5", "--level", dir + "/level.json", "--data-dir", dir + "/data",
                             "--input", dir + "/tap.txt"});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("soak FAILED: money not conserved at minute 1: 500 collected but 0 piles x 25 = 0\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("soak 2 min"), std::string::npos) << "it stops at the first broken minute";
}

TEST(SoakRun, AQuietLevelKeepsEveryInvariantAndReportsItsFigures) {
    const std::string dir = test::freshDir("soak-quiet");
    test::writeText(dir + "/level.json", R"({"objects": [
      { "name": "GM", "components": { "Manager_Game": {}, "Manager_UI": { "TextCurrency": "Money" } } },
      { "name": "Money", "components": { "Label": {} } } ]})");
    // The two objects in the level are the two in the report, and 12 minutes are 12 / 60 = 0.20
    // hours.
    const test::RunResult r =
        test::runProgram(WR_SOAK_EXECUTABLE, {"--minutes", "12", "--level", dir + "/level.json", "--data-dir", dir + "/data"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("soak 12 min: objects=2 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("soak: 0.20 h of game time in "), std::string::npos) << r.out;
}

}  // namespace
}  // namespace wr
