/*
 * Replays saved input files through the level, prefs, script and recording parsers, each of which
 * may accept a file or reject it with a clean one-line message. Prefs that parse must also survive
 * being written and read again. One further test gives the game's own components out-of-range
 * values and checks the exact message.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_types.h"
#include "game/core/prefs_keys.h"
#include "platform/input/input_recording.h"
#include "platform/core/safe_text.h"
#include "platform/input/input_script.h"
#include "platform/prefs/prefs_store.h"
#include "support/run_game.h"
#include "support/test_world.h"

namespace wr {
namespace {

namespace sfs = std::filesystem;

// Every input the fuzzers once broke the loaders with, replayed with the fuzzers' own checks.
std::vector<sfs::path> cases(const std::string& target) {
    std::vector<sfs::path> out;
    // A folder that does not exist makes the iterator throw, which fails the test instead of
    // passing with no cases. The order of the files is unspecified, so the checks print the path.
    for (const auto& e : sfs::directory_iterator(std::string(WR_SOURCE_DIR) + "/fuzz/regressions/" + target))
        if (e.is_regular_file()) out.push_back(e.path());
    return out;
}

void expectOneLine(const std::string& message, const sfs::path& from) {
    EXPECT_FALSE(message.empty()) << from;
    EXPECT_EQ(message.find('\n'), std::string::npos) << from;
    // Holds only if validUtf8 has nothing to change, so a message that quotes bytes from a broken
    // file must not carry bad UTF-8 along.
    EXPECT_EQ(validUtf8(message), message) << from;
}

TEST(FuzzRegressions, LevelsLoadOrFailInOneLine) {
    for (const sfs::path& p : cases("level")) {
        test::TestWorld world;
        ComponentRegistry all;
        app::registerAllTypes(all, world.engine.ui);
        Level level(all, world.engine.ui);
        std::string error;
        if (!level.loadText(test::readText(p.string()), "fuzz.json", world.engine.scene, &error)) expectOneLine(error, p);
    }
}

TEST(HostileLevel, TheGamesOwnFieldsKeepTheirRanges) {
    test::TestWorld world;
    ComponentRegistry all;
    app::registerAllTypes(all, world.engine.ui);
    Level level(all, world.engine.ui);
    std::string error;
    EXPECT_FALSE(level.loadText(R"({"objects": [{"name": "Coin", "components": {"Misc_Money": {"CurrencyValue": -5}}}]})",
                                "money.json", world.engine.scene, &error));
    EXPECT_EQ(error, "money.json: object 'Coin', component 'Misc_Money', field 'CurrencyValue': must not be negative");
    // A pad's number names its stored keys: the store keeps room for numbers 0..999 only.
    test::TestWorld other;
    Level again(all, other.engine.ui);
    EXPECT_FALSE(again.loadText(R"({"objects": [{"name": "Pad", "components": {"Manager_Hotspot": {"CURENT_ID": 5000}}}]})",
                                "pad.json", other.engine.scene, &error));
    // error still holds the first message when this load starts, so the exact match also shows
    // that the loader replaces the text and does not append to it.
    EXPECT_EQ(error, "pad.json: object 'Pad', component 'Manager_Hotspot', field 'CURENT_ID': must be from 0 to 999");
}

TEST(FuzzRegressions, PrefsParseAndReadBackUnchanged) {
    for (const sfs::path& p : cases("prefs")) {
        PrefsStore store, again;
        // Both stores need the same ranges, or the second could judge the same values differently
        // and the comparison below would mean nothing.
        store.setRanges(game::keys::kStoredRanges);
        again.setRanges(game::keys::kStoredRanges);
        std::string why;
        if (!store.parse(test::readText(p.string()), &why)) {
            expectOneLine(why, p);
            // A rejected file has no values to compare.
            continue;
        }
        // Written text can be longer than the text that was read, so the size limit is checked
        // again on the output.
        EXPECT_LE(store.serialise().size(), PrefsStore::kMaxFileBytes) << p;
        ASSERT_TRUE(again.parse(store.serialise(), &why)) << p << ": " << why;
        // The comparison is exact, for floats too, so serialise must write enough digits to get
        // the same value back.
        EXPECT_EQ(again.ints(), store.ints()) << p;
        EXPECT_EQ(again.floats(), store.floats()) << p;
    }
}

TEST(FuzzRegressions, ScriptsParseOrNameTheLine) {
    for (const sfs::path& p : cases("script")) {
        std::vector<ScriptCommand> commands;
        std::string error;
        if (!parseInputScript(test::readText(p.string()), "fuzz.txt", commands, &error)) {
            expectOneLine(error, p);
            // The file name given to the parser must open the message.
            EXPECT_EQ(error.rfind("fuzz.txt:", 0), 0u) << p;
        }
    }
}

TEST(FuzzRegressions, ReplaysParseOrNameTheLine) {
    for (const sfs::path& p : cases("replay")) {
        Recording r;
        std::string error;
        if (!parseRecording(test::readText(p.string()), "fuzz.rec", r, &error)) {
            expectOneLine(error, p);
            EXPECT_EQ(error.rfind("fuzz.rec:", 0), 0u) << p;
        }
    }
}

}  // namespace
}  // namespace wr
