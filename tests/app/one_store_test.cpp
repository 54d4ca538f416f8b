// A data folder belongs to one game at a time, a replay never plays over a save, and a store
// that cannot be read or written is played without being written: each through the executable.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/run_game.h"

namespace wr {
namespace {

// A player's progress: past the first-run block, 5,555 coins and a bed bought.
const std::string kSave =
    "{\"format\":1,\"int\":{\"FirstTime_Default_Value_SET\":100,\"S_M_V_DEFAULT_ValueSET\":100,"
    "\"UPGRADE_Default_Value_SET_NEW_1\":100,\"GAME_INFO_TUTORIAL\":4,\"TOTAL_GAME_MONEY\":5555,\"UNLOCK_BED3\":1},\"float\":{}}\n";

// Sorted because a directory is listed in no fixed order; two listings can then be compared
// directly.
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OneStore, ASecondGameOnAFolderSaysSoAndTouchesNothingAndAKilledHolderLeavesItFree) {
    const std::string dir = test::freshDir("one-store");
    test::writeText(dir + "/prefs.json", kSave);
    const std::string inUse = "another game is using the data folder " + dir;
    // The same command is used against a live holder in this process, against one in a child, and
    // after that child was killed, so just the holder differs.
    const std::vector<std::string> game = {"--headless", "--seconds", "1", "--autoplay", "--data-dir", dir};
    {
        // The block ends the holder's life: its destructor frees the folder before the child below
        // tries to take it.
        Log log;
        PrefsStore holder;
        ASSERT_TRUE(holder.open(dir, log, nullptr));
        // Listed once the holder is open, so anything the holder itself put there does not count
        // against the second game.
        const std::vector<std::string> before = entries(dir);
        const test::RunResult second = test::runGame(game);
        EXPECT_EQ(second.exitCode, 2);
        EXPECT_EQ(second.err, "wardround: " + inUse + "\n");
        EXPECT_EQ(second.out, "");
        EXPECT_EQ(entries(dir), before);
        EXPECT_EQ(test::readText(dir + "/prefs.json"), kSave);
        // A store within the same process is refused as well, so the lock has to tell apart two
        // stores and not just two processes.
        PrefsStore sameProcess;
        std::string error;
        EXPECT_FALSE(sameProcess.open(dir, log, &error));
        EXPECT_EQ(error, inUse);
    }

    // A holder killed outright: the kernel lets go of its lock with the process.
    int ready[2];
    // The child reports through this pipe once it has tried the folder. Without it the game below
    // could start first and find the folder free.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    // The child opens the store itself, so the lock belongs to it and goes when it is killed. It
    // leaves by _exit, which skips the exit handlers copied from the test process.
    if (holder == 0) {
        Log log;
        PrefsStore s;
        const char held = s.open(dir, log, nullptr) ? 1 : 0;
        if (::write(ready[1], &held, 1) != 1 || !held) ::_exit(1);
        // pause() returns after a handled signal, so the loop keeps the folder held until the
        // kill.
        for (;;) ::pause();
    }
    char held = 0;
    // Blocks until the child has tried. The child sends its byte on success and on failure alike,
    // which keeps this read from waiting forever.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(held, 1);
    EXPECT_EQ(test::runGame(game).exitCode, 2);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // What writes killed mid-way leave, under the old name and the per-process one, goes at the next start.
    test::writeText(dir + "/prefs.json.tmp", "{");
    // One past 4194304, the largest process id limit on 64-bit Linux, so no running game can own
    // this file.
    test::writeText(dir + "/prefs.json.tmp-4194305", "{");
    const test::RunResult after = test::runGame(game);
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(entries(dir), std::vector<std::string>{"prefs.json"});
    // At least the saved sum, since the bot may earn more in its second of play; a store begun
    // afresh would hold far less.
    EXPECT_GE(test::readJson(dir + "/prefs.json")["int"]["TOTAL_GAME_MONEY"].get<int>(), 5555);
}

TEST(OneStore, AReplayRefusesAFolderThatHoldsProgressAndPlaysInAnEmptyOneOrNone) {
    const std::string dir = test::freshDir("one-store-replay");
    // Recorded in a folder of its own, which none of the replays below is given.
    const test::RunResult recorded = test::runGame({"--headless", "--seconds", "2", "--autoplay", "--data-dir",
                                                    dir + "/played", "--record", dir + "/game.rec"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // Everything from the label to the end of the output, so a replay must match the hash and
    // whatever is printed after it.
    const std::string hash = recorded.out.substr(recorded.out.find("state hash:"));
    std::filesystem::create_directories(dir + "/saved");
    std::filesystem::create_directories(dir + "/empty");
    test::writeText(dir + "/saved/prefs.json", kSave);
    // The refusal depends on progress being there, not on the folder: an empty one, one not yet
    // made and none at all must play to the same hash.
    const struct {
        std::string what;
        std::vector<std::string> dataDir;
        int exitCode;
        std::string err;
    } cases[] = {
        {"a folder that holds progress", {"--data-dir", dir + "/saved"}, 2,
         "wardround: --replay would replace the progress in " + dir + "/saved: give it an empty data folder or none\n"},
        {"an empty folder", {"--data-dir", dir + "/empty"}, 0, ""},
        {"a folder not made yet", {"--data-dir", dir + "/new"}, 0, ""},
        {"no folder", {}, 0, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--replay", dir + "/game.rec"};
        args.insert(args.end(), c.dataDir.begin(), c.dataDir.end());
        const test::RunResult r = test::runGame(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, c.err) << c.what;
        // A refused replay plays nothing and so has no hash to compare.
        if (c.exitCode == 0) {
            EXPECT_NE(r.out.find(hash), std::string::npos) << c.what;
        }
    }
    // Neither the replay nor its refusal may leave a file beside the save.
    EXPECT_EQ(entries(dir + "/saved"), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(test::readText(dir + "/saved/prefs.json"), kSave);
}

// Plays as another user, or in a mount namespace where the folder is read-only: both need root.
TEST(OneStore, AStoreThatCannotBeReadOrAFolderThatTakesNoFileIsPlayedWithoutWritingIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to play as another user and to mount the folder read-only";
    const std::string game = WR_EXECUTABLE;
    // Builds the two lines expected from such a run: the reason by itself, then again in brackets
    // when the run ends unsaved.
    const auto noSave = [](const std::string& why) {
        const std::string line = "Progress cannot be saved this time: " + why;
        return "wardround: " + line + "\nwardround: the run ended with progress unsaved (" + line + ")\n";
    };
    const std::string unreadable = test::freshDir("one-store-unreadable");
    const std::string readOnly = test::freshDir("one-store-read-only");
    // setpriv starts the game as user 65534, who may not read a file root keeps to itself. unshare
    // gives the shell its own mount namespace, so the read-only mount does not reach the rest of
    // the machine; the shell's $0 is the game and $1 the folder.
    const struct {
        std::string what, dir, program;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"a prefs file the player may not read", unreadable, "/usr/bin/setpriv",
         {"--reuid=65534", "--regid=65534", "--clear-groups", game, "--headless", "--seconds", "1", "--autoplay", "--data-dir", unreadable},
         noSave("cannot read " + unreadable + "/prefs.json")},
        {"a read-only folder", readOnly, "/usr/bin/unshare",
         {"-m", "/bin/sh", "-c", "mount --bind \"$1\" \"$1\" && mount -o remount,ro,bind \"$1\" && exec \"$0\" --headless --seconds 1 --autoplay --data-dir \"$1\"",
          game, readOnly},
         noSave("cannot write to data folder " + readOnly + ": Read-only file system")},
    };
    for (const auto& c : cases) {
        // The folder is opened to everyone and the file to its owner alone, so for the other user
        // reading the prefs is what fails, not entering the folder.
        test::writeText(c.dir + "/prefs.json", kSave);
        ::chmod(c.dir.c_str(), 0777);
        ::chmod((c.dir + "/prefs.json").c_str(), 0600);
        // A skip ends the whole test, so the cases after this one are not played either.
        if (!std::filesystem::exists(c.program)) GTEST_SKIP() << c.program << " is missing";
        const test::RunResult r = test::runProgram(c.program, c.args);
        // A message that starts with a tool's name means the tool was refused before the game
        // began, which says nothing about the game.
        if (r.err.rfind("mount:", 0) == 0 || r.err.rfind("unshare:", 0) == 0 || r.err.rfind("setpriv:", 0) == 0)
            GTEST_SKIP() << "this machine refuses it: " << r.err;
        // Such a run plays to its end and reports the unsaved progress by its exit code; the save
        // must stay as it was, with no temporary beside it.
        EXPECT_EQ(r.exitCode, 3) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(entries(c.dir), std::vector<std::string>{"prefs.json"}) << c.what;
        EXPECT_EQ(test::readText(c.dir + "/prefs.json"), kSave) << c.what;
    }
}

}  // namespace
}  // namespace wr
