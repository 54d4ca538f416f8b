/*
 * Gives PrefsStore files it must not load and a folder it cannot save into, and checks the values
 * it ends up with and the exact lines it logs. The first test puts one bad prefs.json in a new
 * folder per case, opens a store there and looks for the file set aside. The second blocks the
 * temporary file a save goes through, then clears the way, following one failure from first report
 * to recovery.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/prefs/atomic_file.h"
#include "platform/prefs/prefs_store.h"

namespace wr {
namespace {

namespace sfs = std::filesystem;

sfs::path freshFolder(const std::string& name) {
    // The process id keeps simultaneous runs apart, and the name keeps the cases of one run apart.
    const sfs::path dir = sfs::temp_directory_path() / ("wr-hostile-prefs-" + std::to_string(::getpid()) + "-" + name);
    sfs::remove_all(dir);
    sfs::create_directories(dir);
    return dir;
}

std::vector<sfs::path> keptAside(const sfs::path& dir) {
    std::vector<sfs::path> out;
    for (const auto& e : sfs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.bad-", 0) == 0) out.push_back(e.path());
    return out;
}

TEST(HostilePrefs, DamagedFilesAreKeptAsideWithTheirReason) {
    // The spaces alone reach the read limit and the text around them goes past it; the JSON is
    // otherwise well formed, so only its size can refuse it.
    const std::string big = R"({"int": {"A": 1}, "pad": ")" + std::string(PrefsStore::kMaxReadBytes, ' ') + "\"}";
    // 4294967296 is 2 to the 32nd, beyond a 32-bit int, and 1e39 is beyond the largest float,
    // about 3.4e38.
    const struct {
        const char* name;
        std::string text;  ///< empty: a FIFO stands where the file belongs
        const char* reason;
    } cases[] = {
        {"int-range", R"({"int": {"TOTAL_GAME_MONEY": 4294967296}})", "\"TOTAL_GAME_MONEY\" is out of range"},
        {"int-float-range", R"({"int": {"TOTAL_GAME_MONEY": 1e10}})", "\"TOTAL_GAME_MONEY\" is out of range"},
        {"float-range", R"({"float": {"PLAYER_MOVE_SPEED": 1e39}})", "\"PLAYER_MOVE_SPEED\" is out of range"},
        {"duplicate", R"({"int": {"TOTAL_GAME_MONEY": 900}, "int": {}})", "the key \"int\" appears twice"},
        {"duplicate-inner", R"({"int": {"A": 1, "A": 2}})", "the key \"A\" appears twice"},
        {"too-large", big, "the file is larger than 4 MB"},
        {"fifo", "", "the file is not a regular file"},
    };
    for (const auto& c : cases) {
        const sfs::path dir = freshFolder(c.name);
        const sfs::path file = dir / "prefs.json";
        // A plain open for reading waits on a FIFO until a writer comes, and none does here, so
        // the store must notice the file type without that wait. The comparison of contents below
        // skips the FIFO for the same reason.
        if (c.text.empty()) ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else std::ofstream(file, std::ios::binary) << c.text;
        Log log;
        PrefsStore s;
        ASSERT_TRUE(s.open(dir.string(), log, nullptr)) << c.name;
        EXPECT_TRUE(s.ints().empty()) << c.name;
        const auto kept = keptAside(dir);
        ASSERT_EQ(kept.size(), 1u) << c.name;
        if (!c.text.empty()) {
            std::ifstream in(kept[0], std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), c.text) << c.name;
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "Damaged " + file.string() + " (" + c.reason + ") kept as " + kept[0].string() +
                                      "; starting from first-run values");
        sfs::remove_all(dir);
    }
}

TEST(HostilePrefs, ASaveThatFailsIsToldOnceRetriedAndToldWhenItRecovers) {
    const sfs::path dir = freshFolder("save-fails");
    Log log;
    PrefsStore s;
    ASSERT_TRUE(s.open(dir.string(), log, nullptr));
    const std::string tmp = fs::temporaryPath((dir / "prefs.json").string());
    sfs::create_directory(tmp);  // the temporary file cannot be made
    s.setInt("TOTAL_GAME_MONEY", 5);
    EXPECT_FALSE(s.flushIfDirty());
    // This second failure must stay out of the log, which ends with two lines: the first failure
    // and the recovery.
    EXPECT_FALSE(s.flushIfDirty());
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(s.saveError(), "Progress not saved: cannot write " + tmp + ": Is a directory");
    sfs::remove(tmp);
    // No value was set since the failure; the store writes again because it stayed dirty.
    EXPECT_TRUE(s.flushIfDirty());
    EXPECT_EQ(s.saveError(), "");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "Progress not saved: cannot write " + tmp + ": Is a directory");
    EXPECT_EQ(log.lines()[1], "Progress saved again");
    sfs::remove_all(dir);
}

}  // namespace
}  // namespace wr
