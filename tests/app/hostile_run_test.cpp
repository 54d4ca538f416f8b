/*
 * Runs the game as a separate process on bad input, failing saves, signals and links, and judges
 * it from outside by exit code, error output and the files it leaves. A test that needs files
 * prepares a folder of its own, starts the executable there and compares the messages, mostly to
 * the letter. Exit code 0 stands for a run that ended normally, 2 for a request refused or not
 * fulfilled, and 3 for a run that played but could not save. The replay tests put their frames
 * after one shared header, and the line numbers they expect depend on its length.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "game/core/prefs_keys.h"
#include "platform/prefs/prefs_store.h"
#include "support/run_game.h"

namespace wr {
namespace {

// The shell takes the two arguments after its script as $0 and $1, here the executable and the
// folder. Since exec keeps the process id, the $$ in the blocking folder's name is also the id of
// the game.
TEST(HostileRun, ARunThatCannotSaveSaysSoAndExitsThree) {
    const std::string dir = test::freshDir("hostile-unsaved");
    // Every save fails: a folder where the game's temporary goes (named for its process, which
    // the shell becomes by exec).
    const test::RunResult r = test::runProgram("/bin/sh", {"-c", "mkdir \"$1/prefs.json.tmp-$$\" && exec \"$0\" --headless --seconds 0.5 --data-dir \"$1\"",
                                                           WR_EXECUTABLE, dir});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    // The process id is not known here, so the blocked path is found by its prefix; rfind with
    // position 0 matches at the start of the name only.
    std::string tmp;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.tmp-", 0) == 0) tmp = e.path().string();
    // The same reason appears twice, once when the save fails and once as the run ends. The exact
    // comparison leaves room for no further line.
    const std::string failed = "wardround: Progress not saved: cannot write " + tmp + ": Is a directory\n";
    EXPECT_EQ(r.err, failed + "wardround: the run ended with progress unsaved (Progress not saved: cannot write " + tmp +
                         ": Is a directory)\n");
}

TEST(HostileRun, BadBytesInAScriptOrTheDataFolderStillGiveAValidDump) {
    // The bytes FF and FE never occur in UTF-8, while JSON text has to be UTF-8. The dash after
    // them also ends the hex escape, which would otherwise swallow a following letter such as d.
    const std::string dir = test::freshDir("hostile-\xff\xfe-dir");
    // Both steps fall before the end at 0.5 s, so the bad bytes have passed through the script
    // before either dump is read.
    test::writeText(dir + "/in.txt", "0.1 press No\xff/Such\n0.2 dump " + dir + "/at.json\n");
    const test::RunResult r = test::runGame({"--headless", "--seconds", "0.5", "--data-dir", dir, "--input",
                                             dir + "/in.txt", "--dump-state", dir + "/end.json"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"/at.json", "/end.json"}) EXPECT_TRUE(test::readJson(dir + name).is_object()) << name;
}

TEST(HostileRun, BadFlagValuesAreOneLineAndExitTwo) {
    // Values that a lenient number parser would take: hexadecimal, a leading space, a plus sign.
    // The 3000-letter option is cut in the message to 64 characters, two dashes and 62 letters,
    // followed by dots.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--headless", "--seconds", "0x10"}, "wardround: --seconds needs a number of seconds >= 0\n"},
        {{"--" + std::string(3000, 'q')}, "wardround: unknown option '--" + std::string(62, 'q') + "...' (see --help)\n"},
        {{"--headless", "--seed", " 5"}, "wardround: --seed needs a whole number >= 0\n"},
        {{"--headless", "--seed", "+5"}, "wardround: --seed needs a whole number >= 0\n"},
    };
    for (const auto& c : cases) {
        const test::RunResult r = test::runGame(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.err);
    }
}

// A store full to its limit of keys the game does not know: the game plays on it, writes its
// own keys beside them, and the next start reads everything back; nothing is set aside.
TEST(HostileRun, AStoreAtItsLimitPlaysAndReadsBackWithEveryKeyTheGameWroteInRange) {
    const std::string dir = test::freshDir("hostile-full-store");
    PrefsStore limits;
    // Set before foreignRoom() is asked, so the limit is worked out with the game's own keys known
    // to the store.
    limits.setRanges(game::keys::kStoredRanges);
    const std::string pad(20, 'x');
    std::string ints;
    // Adds entries while one more still fits. With room for 1000 bytes and 60 per entry, n runs
    // from 0 to 15: 16 entries take 960, and a 17th would need 1020.
    for (std::size_t n = 0; (n + 1) * maxEntryBytes(pad + "0000000") <= limits.foreignRoom(); ++n) {
        char id[8];
        // Seven digits with leading zeros make the keys equally long, so the one size measured
        // above holds for each; the eighth byte is the terminator.
        std::snprintf(id, sizeof id, "%07zu", n);
        // The smallest int is also the longest to write, at 11 characters. A comma goes before
        // each entry but the first.
        ints += (n ? ",\"" : "\"") + pad + id + "\":-2147483648";
    }
    test::writeText(dir + "/prefs.json", "{\"format\":1,\"int\":{" + ints + "},\"float\":{}}");
    // The long run plays and writes its keys beside the unknown ones; the short one has to load
    // the result without a word of complaint.
    for (const char* seconds : {"60", "1"}) {
        const test::RunResult r = test::runGame({"--headless", "--autoplay", "--seconds", seconds, "--data-dir", dir});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
    }
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
    const nlohmann::json stored = test::readJson(dir + "/prefs.json");
    // An unknown key must come back unchanged after both runs. The suffix keeps the number in 64
    // bits, since 2147483648 is too large for an int before the minus applies.
    EXPECT_EQ(stored["int"][pad + "0000000"], -2147483648LL);
    EXPECT_GT(stored["int"].value(game::keys::TotalGameMoney, 0), 0);
    // Each stored key must be one of the filling keys or be listed in the game's ranges with the
    // right type.
    for (const auto& [key, v] : stored["int"].items())
        EXPECT_TRUE(key.rfind(pad, 0) == 0 || findRange(game::keys::kStoredRanges, key, PrefsType::Int)) << key;
    for (const auto& [key, v] : stored["float"].items())
        EXPECT_TRUE(findRange(game::keys::kStoredRanges, key, PrefsType::Float)) << key;
}

const std::string kReplayHead = "wardround-replay 1\nseed 1\nlevel hospital.json -\nscreen 1280 720\nframes\n";

TEST(HostileRun, ReplayFramesNoGameCouldPlayAreADamagedFileNamingTheLine) {
    const std::string dir = test::freshDir("hostile-replay");
    const std::string duration = "expected a frame's duration first, from 0.0001 to 3600 seconds";
    const std::string scale = "expected: scale <time scale from 0 to 100>";
    const struct {
        std::string frames;  ///< after the header, whose last line is line 5
        std::string message;
    } cases[] = {
        {"0.016 x30\n0.016 scale 1e300\n0.016 x1000000000\n", ":7: " + scale},
        {"0.016 scale 1e6\n0.016 x60\n", ":6: " + scale},
        {"0.016 x30\n0 x1000000000\n", ":7: " + duration},
        {"-0.016 x10\n", ":6: " + duration},
        {"1e-300 x1000000000\n", ":6: " + duration},
        {"1e300\n", ":6: " + duration},
    };
    for (const auto& c : cases) {
        test::writeText(dir + "/r.rec", kReplayHead + c.frames);
        const test::RunResult r = test::runGame({"--headless", "--seconds", "1", "--replay", dir + "/r.rec"});
        EXPECT_EQ(r.exitCode, 2) << c.frames;
        EXPECT_EQ(r.err, "wardround: " + dir + "/r.rec" + c.message + "\n") << c.frames;
    }
}

TEST(HostileRun, SecondsBoundAReplayOfTheShortestFramesAndTheFastestScale) {
    const std::string dir = test::freshDir("hostile-replay-bound");
    // Each frame lasts 0.0001 s before scaling and 0.01 s of game time after it. --seconds counts
    // the unscaled time: 0.5 / 0.0001 gives 5000 frames, and 5000 times 0.01 gives the 50.00 s
    // expected below.
    test::writeText(dir + "/r.rec", kReplayHead + "0.0001 scale 100\n= x1000000000\n");
    const auto t0 = std::chrono::steady_clock::now();
    const test::RunResult r = test::runGame({"--headless", "--seconds", "0.5", "--replay", dir + "/r.rec"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("5000 frames, 50.00 s of game time"), std::string::npos) << r.out;
    // Wall-clock time, with a wide margin for slow machines; playing on through the billion
    // repeats would take far longer than the 5000 frames asked for.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(60));
}

TEST(HostileRun, ASigtermEndsAnEndlessReplayAsAQuitDoes) {
    const std::string dir = test::freshDir("hostile-replay-term");
    test::writeText(dir + "/r.rec", kReplayHead + "0.016 scale 100\n= x1000000000\n= x1000000000\n");
    // Without --seconds nothing but the signal ends this run early. The call returns the process
    // id at once and leaves the waiting to the test.
    const int pid = test::startGame({"--headless", "--replay", dir + "/r.rec", "--dump-state", dir + "/end.json"});
    ASSERT_GT(pid, 0);
    // Time for the game to start up and handle the signal itself; one that came too early would
    // kill it by the default action.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    // Polls up to 200 times at 50 ms, 10 s in all. waitpid gives 0 while the game runs; once it
    // gives the id, the process is reaped and its status is stored.
    for (int i = 0; i < 200 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // If the loop has already reaped the process, this call returns -1 and leaves the status
    // alone, so only a game still running enters the branch.
    if (::waitpid(pid, &status, WNOHANG) == 0) {  // still running after 10 s: it did not hear
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "SIGTERM was not heard";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of ending the run";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(test::readJson(dir + "/end.json").is_object());
}

TEST(HostileRun, FilesAreNeverWrittenThroughALinkOrOverADevice) {
    const std::string dir = test::freshDir("hostile-links");
    const std::string victim = dir + "/victim.txt";
    const struct {
        std::string what;
        std::vector<std::string> args;
        int exitCode;
        std::string err;  ///< empty: not checked
    } cases[] = {
        {"a link at the prefs' temporary file", {"--data-dir", dir + "/data"}, 0, ""},
        {"a link as the dump", {"--dump-state", dir + "/link.json"}, 2,
         "wardround: cannot write the state dump: cannot write " + dir + "/link.json: not a regular file (a link, a device or a folder)\n"},
        {"a device as the dump", {"--dump-state", "/dev/null"}, 2,
         "wardround: cannot write the state dump: cannot write /dev/null: not a regular file (a link, a device or a folder)\n"},
        {"a link as the log", {"--log", dir + "/link.json"}, 2,
         "wardround: cannot write the log file " + dir + "/link.json: not a regular file (a link)\n"},
        {"a link as the recording", {"--record", dir + "/link.json"}, 2,
         "wardround: cannot write the recording " + dir + "/link.json: not a regular file (a link)\n"},
    };
    // The folder, the victim and both links are made afresh for each case, because a run may
    // replace or remove them.
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir + "/data");
        std::filesystem::create_directories(dir + "/data");
        test::writeText(victim, "keep me");
        // Removes the link itself, not the file it points to.
        std::filesystem::remove(dir + "/link.json");
        std::filesystem::create_symlink(victim, dir + "/data/prefs.json.tmp");
        std::filesystem::create_symlink(victim, dir + "/link.json");
        std::vector<std::string> args = {"--headless", "--seconds", "0.5"};
        // The first case brings its own --data-dir, so the flag is added for the others only.
        if (c.args[0] != "--data-dir") args.insert(args.end(), {"--data-dir", dir + "/data"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::RunResult r = test::runGame(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err;
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err) << c.what;
        }
        EXPECT_EQ(test::readText(victim), "keep me") << c.what;
        // A log or a recording that cannot be opened stops the run before it plays.
        if (c.args[0] != "--log" && c.args[0] != "--record") {
            // A refused dump gives exit code 2, yet the progress of the run must have reached the
            // prefs file.
            EXPECT_TRUE(test::readJson(dir + "/data/prefs.json").is_object()) << c.what;
        }
        // lstat does not follow links, so this sees what stands at the path itself: a file renamed
        // over the device would no longer be a character device.
        struct stat st {};
        EXPECT_TRUE(::lstat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));
    }
    // "-" is standard output.
    const test::RunResult out = test::runGame({"--headless", "--seconds", "0.2", "--data-dir", dir + "/data", "--dump-state", "-"});
    EXPECT_EQ(out.exitCode, 0) << out.err;
    EXPECT_NE(out.out.find("\"services\""), std::string::npos);
}

TEST(HostileRun, AHeadlessRunThatEndsBeforeItsScreenshotTimeSaysSoAsTheWindowDoes) {
    const std::string dir = test::freshDir("hostile-at");
    const test::RunResult r = test::runGame(
        {"--headless", "--seconds", "0.5", "--data-dir", dir, "--screenshot", dir + "/x.png", "--at", "99999"});
    // The half second does play, but a screenshot that was asked for and not taken makes the run
    // fail.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "wardround: the run ended before --at 99999, no screenshot taken\n");
}

}  // namespace
}  // namespace wr
