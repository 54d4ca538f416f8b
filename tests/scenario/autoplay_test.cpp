#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "support/run_game.h"

namespace wr {
namespace {

using nlohmann::json;

struct MinuteLine {
    int minute = 0, money = 0, treated = 0, beds = 0, purchases = 0;
    std::string hash;
};

std::vector<MinuteLine> minuteLines(const std::string& out) {
    static const std::regex line(
        R"(autoplay (\d+) min: money=(-?\d+) treated=(\d+) beds=(\d+) full=\d+\.\d purchases=(\d+) hash=([0-9a-f]{16}))");
    std::vector<MinuteLine> lines;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (text.rfind("autoplay", 0) != 0) continue;
        EXPECT_TRUE(std::regex_match(text, m, line)) << "not a progress line: " << text;
        if (m.empty()) continue;
        lines.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), m[6]});
    }
    return lines;
}

// Half an hour of play from an empty folder, by the bot alone (about 10 s; a minute under ASan).
TEST(Autoplay, HalfAnHourFromAnEmptyFolderFinishesTheTutorialBuysBedsAndHiresTheCashier) {
    const std::string dir = test::freshDir("autoplay");
    const test::RunResult r = test::runGame(
        {"--headless", "--autoplay", "--seconds", "1800", "--level", "content/levels/hospital.json", "--data-dir", dir,
         "--dump-state", dir + "/S.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json dump = test::readJson(dir + "/S.json");
    const json prefs = test::readJson(dir + "/prefs.json");
    const json& stored = prefs["int"];

    EXPECT_EQ(stored["GAME_INFO_TUTORIAL"], 4);
    EXPECT_EQ(stored["BUY_CASHIER_HELP"], 1);
    int bedsBought = 0;
    for (int id = 1; id <= 12; ++id) bedsBought += stored.value("UNLOCK_BED" + std::to_string(id), 0) == 1;
    EXPECT_GE(bedsBought, 3);
    const json* game = test::dumpedObject(dump, "GameManager");
    ASSERT_NE(game, nullptr);
    const int currency = (*game)["components"]["Manager_Game"]["Currency"];
    EXPECT_EQ(currency, stored["TOTAL_GAME_MONEY"]);
    EXPECT_GE(currency, 0);

    // One line per simulated minute, each minute once and in order; the counts only grow.
    const std::vector<MinuteLine> lines = minuteLines(r.out);
    ASSERT_EQ(lines.size(), 30u) << r.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].minute, static_cast<int>(i) + 1);
        if (i == 0) continue;
        EXPECT_GE(lines[i].purchases, lines[i - 1].purchases);
        EXPECT_GE(lines[i].beds, lines[i - 1].beds);
        // A bot that treats nobody for a whole minute has stopped playing.
        EXPECT_GT(lines[i].treated, lines[i - 1].treated) << "minute " << lines[i].minute;
    }
    EXPECT_EQ(lines.back().beds, 2 + bedsBought);
    EXPECT_GE(lines.back().purchases, bedsBought + 1);
    // The hospital's doors open on the first minute: the first bed is bought well within three.
    EXPECT_GE(lines[2].purchases, 1);
}

}  // namespace
}  // namespace wr
