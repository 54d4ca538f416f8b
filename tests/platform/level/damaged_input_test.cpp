/*
 * Damages valid level, prefs and script text at random and checks that whatever the parsers reject
 * is explained in one line. Damaged text that still parses is accepted as it is. The generators
 * have fixed seeds, so a failing round can be repeated with the same standard library.
 */
#include <gtest/gtest.h>

#include <random>

#include "app/game_types.h"
#include "platform/input/input_script.h"
#include "platform/prefs/prefs_store.h"
#include "support/run_game.h"
#include "support/test_world.h"

namespace wr {
namespace {

// Damages text the way a bad disk or a careless edit would: flipped bytes, cuts, repeats.
std::string damage(std::string text, std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 3);
    const int edits = 1 + static_cast<int>(rng() % 4);
    // Stops once the text is empty, since size() - 1 would wrap round to a huge upper bound.
    for (int e = 0; e < edits && !text.empty(); ++e) {
        std::uniform_int_distribution<std::size_t> at(0, text.size() - 1);
        const std::size_t a = at(rng);
        // The piece is 1 to 40 bytes, cut to what is left: in a text of 10 bytes with a = 8 it is
        // at most 2.
        const std::size_t len = std::min<std::size_t>(1 + rng() % 40, text.size() - a);
        switch (kind(rng)) {
        case 0: text[a] = static_cast<char>(rng() % 256); break;
        case 1: text.erase(a, len); break;
        case 2: text.insert(a, text.substr(a, len)); break;
        // With a = 0 this empties the text and so ends the loop.
        case 3: text.resize(a); break;
        }
    }
    return text;
}

bool oneLine(const std::string& s) { return !s.empty() && s.find('\n') == std::string::npos; }

TEST(DamagedInput, ALevelFileNeverCrashesTheLoaderAndFailsInOneLine) {
    const std::string level = test::readText(std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json");
    // An empty text would come back from damage unchanged, and every round would test the same
    // thing.
    ASSERT_FALSE(level.empty());
    std::mt19937 rng(2026);
    int rejected = 0;
    for (int i = 0; i < 300; ++i) {
        // Each round gets its own world, so objects left by a load that failed halfway cannot
        // affect the next.
        test::TestWorld world;
        ComponentRegistry all;
        app::registerAllTypes(all, world.engine.ui);
        Level damaged(all, world.engine.ui);
        std::string error;
        if (!damaged.loadText(damage(level, rng), "hospital.json", world.engine.scene, &error)) {
            ++rejected;
            EXPECT_TRUE(oneLine(error)) << error;
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(error.rfind("hospital.json: ", 0), 0u) << error;
        }
    }
    // Guards the test itself: if damage became too mild or the loader too lenient, most of the 300
    // rounds would prove nothing.
    EXPECT_GT(rejected, 200);
}

TEST(DamagedInput, PrefsAndScriptsAreRejectedWithAReason) {
    const std::string prefs =
        R"({"format": 1, "int": {"TOTAL_GAME_MONEY": 50, "GAME_INFO_TUTORIAL": 4}, "float": {"PLAYER_MOVE_SPEED": 7.0}})";
    const std::string script = "0.0 key Horizontal 1\n1.0 down 640 360\n1.5 move 700 360\n2.0 up\n3.0 dump /tmp/x.json\n";
    std::mt19937 rng(7);
    for (int i = 0; i < 500; ++i) {
        PrefsStore store;
        std::string why;
        if (!store.parse(damage(prefs, rng), &why)) {
            EXPECT_TRUE(oneLine(why));
        }
        std::vector<ScriptCommand> commands;
        std::string error;
        if (!parseInputScript(damage(script, rng), "in.txt", commands, &error)) {
            EXPECT_TRUE(oneLine(error)) << error;
            EXPECT_EQ(error.rfind("in.txt:", 0), 0u) << error;
        }
    }
}

}  // namespace
}  // namespace wr
