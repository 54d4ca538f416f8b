/*
 * Checks PrefsStore through its public calls and the bytes it leaves on disk. Values go from a
 * setter into the store, mark it dirty and reach the file at a flush; a later open or parse brings
 * them back. The fixture gives a test its own folder path, removed before and after, with helpers
 * to plant a prefs.json or list those set aside. The test of repeated reads needs no folder, as
 * its store is never opened.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/atomic_file.h"
#include "platform/prefs/prefs_store.h"

namespace wr {
namespace {

namespace sfs = std::filesystem;

struct PrefsFixture : ::testing::Test {
    sfs::path dir;
    Log log;
    void SetUp() override {
        // The folder is only named here, not made, so a test that opens a store straight away also
        // covers open having to create it.
        dir = sfs::temp_directory_path() /
              ("wr-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        sfs::remove_all(dir);
    }
    void TearDown() override { sfs::remove_all(dir); }
    void writePrefs(const std::string& text) {
        sfs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << text;
    }
    std::vector<std::string> badFiles() const {
        std::vector<std::string> out;
        for (const auto& e : sfs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.json.bad-", 0) == 0) out.push_back(e.path().string());
        return out;
    }
};

TEST_F(PrefsFixture, ValuesSurviveAReopenAndMissingKeysReadZero) {
    {
        // The inner scope ends the first store before the second opens the same folder, which
        // would otherwise wait for its lock.
        PrefsStore a;
        ASSERT_TRUE(a.open(dir.string(), log, nullptr));
        EXPECT_EQ(a.getInt("TOTAL_GAME_MONEY"), 0);
        EXPECT_EQ(a.getFloat("PLAYER_MOVE_SPEED"), 0.0f);
        a.setInt("TOTAL_GAME_MONEY", 50);
        a.setFloat("PLAYER_BUFFER_SPEED_MAX", 0.7f);
        EXPECT_TRUE(a.dirty());
        ASSERT_TRUE(a.flushIfDirty());
        EXPECT_FALSE(a.dirty());
    }

    PrefsStore b;
    ASSERT_TRUE(b.open(dir.string(), log, nullptr));
    EXPECT_EQ(b.getInt("TOTAL_GAME_MONEY"), 50);
    EXPECT_EQ(b.getFloat("PLAYER_BUFFER_SPEED_MAX"), 0.7f);
    EXPECT_FALSE(sfs::exists(fs::temporaryPath((dir / "prefs.json").string())));
    // Floats are written as the player would read them, and the file compact: its size limit counts these bytes.
    std::ifstream in(dir / "prefs.json");
    // 0.7f is really about 0.69999999, so the file must hold the short text that reads back as the
    // same float. Keys stand in alphabetical order: float, format, int.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "{\"float\":{\"PLAYER_BUFFER_SPEED_MAX\":0.7},\"format\":1,\"int\":{\"TOTAL_GAME_MONEY\":50}}\n");
}

// Reads are answered from the last answers for a key: every way a value can change must show at the next read.
TEST(PrefsStoreReads, EveryChangeShowsAtTheNextRead) {
    PrefsStore s;
    const std::string longKey(60, 'K');  // longer than any kept answer's key
    const auto read = [&] {
        return std::vector<float>{static_cast<float>(s.getInt("TOTAL_GAME_MONEY")), s.getFloat("PLAYER_BUFFER_SPEED"),
                                  static_cast<float>(s.getInt(longKey)), static_cast<float>(s.getInt("UNSEEN"))};
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<float> expected;
    };
    // The steps share one store, so their order matters and each row includes what earlier ones
    // left. After the parse the long key falls from 9 to 0, as the new text lacks it, and UNSEEN
    // goes from 0 to 3.
    const Step steps[] = {
        {"nothing stored", [] {}, {0, 0, 0, 0}},
        {"an int added after reading it as missing", [&] { s.setInt("TOTAL_GAME_MONEY", 5); }, {5, 0, 0, 0}},
        {"a float added after reading it as missing", [&] { s.setFloat("PLAYER_BUFFER_SPEED", 0.5f); }, {5, 0.5f, 0, 0}},
        {"a long key added", [&] { s.setInt(longKey, 9); }, {5, 0.5f, 9, 0}},
        {"values changed in place", [&] { s.setInt("TOTAL_GAME_MONEY", 6), s.setFloat("PLAYER_BUFFER_SPEED", 0.25f); }, {6, 0.25f, 9, 0}},
        {"a file parsed over them", [&] {
             std::string why;
             ASSERT_TRUE(s.parse(R"({"format": 1, "int": {"TOTAL_GAME_MONEY": 7, "UNSEEN": 3}, "float": {}})", &why)) << why;
         }, {7, 0, 0, 3}},
        {"cleared", [&] { s.clear(); }, {0, 0, 0, 0}},
    };
    for (const Step& step : steps) {
        step.change();
        // This read also leaves behind answers that the next step has to make stale; the second
        // read asks again with nothing changed.
        EXPECT_EQ(read(), step.expected) << step.what;
        EXPECT_EQ(read(), step.expected) << step.what << ", read again";
    }
}

TEST_F(PrefsFixture, WritingTheSameValueDoesNotDirtyTheStore) {
    PrefsStore s;
    ASSERT_TRUE(s.open(dir.string(), log, nullptr));
    s.setInt("A", 1);
    // Without this save the store would still be dirty from the first set, whatever the second one
    // did.
    s.flush();
    s.setInt("A", 1);
    EXPECT_FALSE(s.dirty());
}

TEST_F(PrefsFixture, DamagedFilesAreKeptAsideReportedAndStartFresh) {
    const char* damaged[] = {"{\"int\": {\"TOTAL_GAME_MONEY\": 5", "[1, 2]", "", "{\"int\": {\"A\": \"x\"}}",
                             "{\"format\": 9}", "{\"float\": {\"B\": true}}"};
    for (const char* text : damaged) {
        // A file set aside in the previous round would raise the count above 1; the log is new
        // each round for the same reason.
        sfs::remove_all(dir);
        writePrefs(text);
        Log fresh;
        PrefsStore s;
        ASSERT_TRUE(s.open(dir.string(), fresh, nullptr)) << text;
        EXPECT_TRUE(s.ints().empty()) << text;
        ASSERT_EQ(badFiles().size(), 1u) << text;
        std::ifstream kept(badFiles()[0]);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), text);
        ASSERT_EQ(fresh.lines().size(), 1u);
        EXPECT_NE(fresh.lines()[0].find("kept as"), std::string::npos);
    }
}

TEST_F(PrefsFixture, AFolderThatCannotHoldFilesIsOneClearError) {
    sfs::create_directories(dir);
    std::ofstream(dir / "plainfile") << "x";
    // The first path is itself a plain file and the second would need a folder inside one, so
    // neither can be opened as a folder.
    for (const sfs::path& bad : {dir / "plainfile", dir / "plainfile" / "sub"}) {
        PrefsStore s;
        std::string error;
        EXPECT_FALSE(s.open(bad.string(), log, &error));
        EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST_F(PrefsFixture, ToolWrittenFilesWithIntegralFloatsLoad) {
    // 4.0 stands under int and 7 under float, and both load. The text has no format key, which
    // open accepts, unlike the format 9 refused above.
    writePrefs(R"({"int": {"GAME_INFO_TUTORIAL": 4.0}, "float": {"PLAYER_MOVE_SPEED": 7}})");
    PrefsStore s;
    ASSERT_TRUE(s.open(dir.string(), log, nullptr));
    EXPECT_EQ(s.getInt("GAME_INFO_TUTORIAL"), 4);
    EXPECT_EQ(s.getFloat("PLAYER_MOVE_SPEED"), 7.0f);
}

}  // namespace
}  // namespace wr
