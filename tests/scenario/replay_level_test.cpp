// Games of the real level recorded with --record (windowed in an offscreen GL window, and
// headless) and played again with --replay end in the same state.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "support/level_run.h"
#include "support/run_game.h"

namespace wr {
namespace {

using Json = nlohmann::json;

// Keeps an environment variable set (or unset) for the life of the object.
class EnvOverride {
public:
    // The old value is copied into old_ before setenv runs, because the text getenv points to may
    // be changed or freed by it. A null value means the variable is removed for the object's life.
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // An empty optional means the variable did not exist before, so it is removed again instead of
    // being left behind as an empty string, which programs can tell apart.
    ~EnvOverride() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object. The string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

// The line of stdout that starts with `prefix`, or empty.
std::string lineStarting(const std::string& out, const std::string& prefix) {
    std::istringstream in(out);
    // rfind with start 0 can match only at the very beginning of the line, so a prefix that turns
    // up later in a line does not count. The first matching line wins.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return line;
    return "";
}

// "720 frames, 12.00 s of game time" from the summary line.
std::string framesAndTime(const std::string& out) {
    // The cut starts two characters after the colon and stops before the unit, so "...: 720
    // frames, 12.00 s of game time" gives "720 frames, 12.00". Without a summary line both
    // searches fail and the result is empty.
    const std::string summary = lineStarting(out, "Ward Round");
    const auto colon = summary.find(": "), objects = summary.find(" s of game time");
    return colon == std::string::npos || objects == std::string::npos ? "" : summary.substr(colon + 2, objects - colon - 2);
}

// The environment members are built before a test body starts a game and restored after it ends,
// so the games see an offscreen window and a dummy sound device. The helper below runs the
// headless replay and compares it with the recorded run through the printed hash, the frame count
// and the dumped prefs.
class ReplayLevel : public ::testing::Test {
protected:
    EnvOverride video{"SDL_VIDEODRIVER", "offscreen"};
    EnvOverride audio{"SDL_AUDIODRIVER", "dummy"};
    // Null unsets the variable, here and for Wayland below, so the desktop's own display is not
    // passed on.
    EnvOverride display{"DISPLAY", nullptr};
    EnvOverride wayland{"WAYLAND_DISPLAY", nullptr};
    test::LevelFolder f{"replay"};

    // Plays the recording headless (prefs in memory) and expects the recorded game's end.
    test::RunResult expectReplayEndsAsRecorded(const test::RunResult& recorded, const std::string& recording,
                                               const std::string& recordedDump) {
        // Neither a data folder nor a length is given, so progress and the end of the run have to
        // come from the recording itself.
        const test::RunResult again = test::runGame({"--headless", "--replay", recording, "--dump-state", f.path("again.json")});
        EXPECT_EQ(again.exitCode, 0) << again.err;
        const std::string hash = lineStarting(recorded.out, "state hash: ");
        // The prefix takes 12 characters and the hash 16, which makes 28. The length check also
        // catches a missing line, since two empty strings would compare equal below.
        EXPECT_EQ(hash.size(), 28u) << recorded.out;
        EXPECT_EQ(lineStarting(again.out, "state hash: "), hash) << again.out;
        EXPECT_EQ(framesAndTime(again.out), framesAndTime(recorded.out)) << again.out;
        const Json replayed = f.dump("again.json"), original = f.dump(recordedDump);
        EXPECT_TRUE(replayed.is_object() && original.is_object());
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value. The test is repeated because at() throws on anything that is not an object.
        if (replayed.is_object() && original.is_object()) {
            EXPECT_EQ(replayed.at("prefs"), original.at("prefs"));
        }
        return again;
    }
};

// The script opens the settings panel, switches the sound off and closes the panel again, then
// walks the player to the pills, the bed and the cash desk. That puts both taps and movement into
// the recording.
TEST_F(ReplayLevel, AWindowedGameWithGotoAndPressesReplaysHeadlessToTheSameStateHash) {
    // A new player: the first patient is fetched for, treated and pays.
    test::writeText(f.path("input.txt"),
                    "1.5 press Canvas/Settings/BTN_Settings\n"
                    "2.0 press Canvas/Settings/Settings_Panel/BTN_Sound\n"
                    "2.5 press Canvas/Settings/BTN_Settings\n"
                    "8.0 goto Hotspot_Pill 0.3\n"
                    "12.0 goto Hospital/Beds/Bed_1 1.5\n"
                    "16.0 goto Hospital/CashDesk/Cashier_Zone 0.3\n");
    const test::RunResult r = test::runGame({"--seconds", "30", "--window", "390x844", "--data-dir", f.dir, "--input",
                                             f.path("input.txt"), "--record", f.path("game.rec"), "--dump-state",
                                             f.path("recorded.json")});
    // Where no window can be opened the game says so and carries on headless. Such a run would not
    // test a windowed recording, so this comes before the exit code is judged.
    if (r.err.find("running headless") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json recorded = f.dump("recorded.json");
    // A new game starts with 50, so only a balance above that shows that money came in.
    ASSERT_GT(test::storedInt(recorded, "TOTAL_GAME_MONEY"), 50) << "the game was played: a patient paid";
    ASSERT_EQ(recorded.at("prefs").at("float").at("Sound_Volume"), 0.0) << "the press went through";

    const std::string rec = test::readText(f.path("game.rec"));
    EXPECT_EQ(rec.rfind("wardround-replay 1\n", 0), 0u);
    EXPECT_NE(rec.find("\nscreen 390 844\n"), std::string::npos) << "the window's size";
    // The scripted press is recorded as a tap on the button's path.
    EXPECT_NE(rec.find("tap Canvas/Settings/Settings_Panel/BTN_Sound 0"), std::string::npos);
    // At 60 frames a second, 30 seconds make 1800 frames, so the bound leaves about 22 bytes a
    // frame.
    EXPECT_LT(rec.size(), 40'000u) << "a bug report is one small file";

    expectReplayEndsAsRecorded(r, f.path("game.rec"), "recorded.json");
    // again.json was written by the helper's replay, so this has to follow that call.
    EXPECT_EQ(f.dump("again.json").at("prefs").at("int").at("TOTAL_GAME_MONEY"),
              recorded.at("prefs").at("int").at("TOTAL_GAME_MONEY"));

}

TEST_F(ReplayLevel, AWindowedGameInRealTimeReplaysWithItsOwnFrameDurations) {
    // No --seconds: the window steps real time, each frame as long as it took.
    test::writeText(f.path("input.txt"),
                    "0.5 down 195 422\n0.6 move 195 520\n2.0 move 260 480\n2.6 up\n"
                    "2.8 key Horizontal 1\n3.3 key Horizontal 0\n3.5 press Canvas/Settings/BTN_Settings\n4.0 quit\n");
    // With no length given, it is the script's quit at 4.0 that ends this run.
    const test::RunResult r = test::runGame({"--window", "390x844", "--data-dir", f.dir, "--input", f.path("input.txt"),
                                             "--record", f.path("game.rec"), "--dump-state", f.path("recorded.json")});
    if (r.err.find("running headless") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Frame lines that spell out their duration begin with it, and one shorter than a second
    // starts with '0'. The text up to the first space goes into the set, so equal durations count
    // once.
    std::set<std::string> durations;
    std::istringstream in(test::readText(f.path("game.rec")));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '0') durations.insert(line.substr(0, line.find(' ')));
    EXPECT_GT(durations.size(), 3u) << "real frames are not all 1/60 s";
    expectReplayEndsAsRecorded(r, f.path("game.rec"), "recorded.json");

    // Windowed, the replay reaches the same end too (--seconds only lets it run flat out).
    const test::RunResult shown =
        test::runGame({"--replay", f.path("game.rec"), "--seconds", "1000", "--window", "390x844"});
    // The 1000 seconds lie far beyond the four recorded ones, so the recording's last frame ends
    // the run, not the limit.
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(lineStarting(shown.out, "state hash: "), lineStarting(r.out, "state hash: "));
}

TEST_F(ReplayLevel, AWindowedAutoplayGameOfAMinuteReplaysHeadlessWithoutTheBot) {
    // A small window: the bot plays the same, the software renderer draws it faster.
    const test::RunResult r = test::runGame({"--autoplay", "--seconds", "60", "--window", "180x320", "--data-dir", f.dir,
                                             "--record", f.path("bot.rec"), "--dump-state", f.path("recorded.json")});
    if (r.err.find("running headless") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string last = lineStarting(r.out, "autoplay 1 min: ");
    // An empty line has to stop the test here: a search in it finds nothing, which the next check
    // would take for a bot that treated patients.
    ASSERT_FALSE(last.empty()) << r.out;
    EXPECT_EQ(last.find("treated=0 "), std::string::npos) << "the bot played: " << last;
    // One minute is 3600 frames, so this allows about 55 bytes a frame.
    EXPECT_LT(test::readText(f.path("bot.rec")).size(), 200'000u) << "a minute of drags and taps stays small";

    const test::RunResult again = expectReplayEndsAsRecorded(r, f.path("bot.rec"), "recorded.json");
    // The replay was started without --autoplay, and a bot playing along would have printed its
    // own progress line.
    EXPECT_EQ(again.out.find("autoplay"), std::string::npos) << "no bot plays the replay";
}

TEST_F(ReplayLevel, AReturningPlayersGameReplaysFromItsRecordedProgressWithoutTouchingTheFolder) {
    f.storeReturning("\"TOTAL_GAME_MONEY\": 500");
    // This dump is taken at 8.5 s and the replay's at its end, near 9 s. The comparison of prefs
    // below therefore relies on nothing stored changing in the last half second.
    test::writeText(f.path("input.txt"), "1.0 goto Hospital/Pads/Pad_Bed_1 0.3\n8.5 dump " + f.path("recorded.json") + "\n");
    const test::RunResult r = test::runGame({"--headless", "--seconds", "9", "--data-dir", f.dir, "--input",
                                             f.path("input.txt"), "--record", f.path("game.rec")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_LT(test::storedInt(f.dump("recorded.json"), "TOTAL_GAME_MONEY"), 500) << "the pad took money";
    // The game's real result is kept before the file is overwritten, for the comparison at the end
    // of the test.
    const std::string stored = test::readText(f.path("prefs.json"));
    // The 7 differs from both the starting 500 and the recorded end, so a replay that read this
    // folder would give itself away.
    test::writeText(f.path("prefs.json"), R"({"format": 1, "int": {"TOTAL_GAME_MONEY": 7}})");  // played on since

    const test::RunResult again = test::runGame({"--headless", "--replay", f.path("game.rec"), "--dump-state", f.path("again.json")});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(lineStarting(again.out, "state hash: "), lineStarting(r.out, "state hash: "));
    EXPECT_EQ(f.dump("again.json").at("prefs"), f.dump("recorded.json").at("prefs"));
    EXPECT_NE(again.out.find("prefs in memory"), std::string::npos) << again.out;
    // The exact text is compared, so even rewriting the same values in another layout would fail.
    EXPECT_EQ(test::readText(f.path("prefs.json")), R"({"format": 1, "int": {"TOTAL_GAME_MONEY": 7}})");

    // Given a folder, the replay starts it from the recorded progress and leaves it as the game did.
    const std::string other = test::freshDir("replay-into");
    const test::RunResult into = test::runGame({"--headless", "--replay", f.path("game.rec"), "--data-dir", other});
    ASSERT_EQ(into.exitCode, 0) << into.err;
    // Starting from the recorded 500 and replaying the same spending has to write the same file,
    // character for character.
    EXPECT_EQ(test::readText(other + "/prefs.json"), stored);
}

TEST_F(ReplayLevel, AGameKilledMidRunLeavesARecordingThatPlaysUpToItsLastFlush) {
    test::writeText(f.path("input.txt"), "0.5 goto Hotspot_Pill 0.3\n");
    // 100000 seconds are six million frames, far more than the run is given time for, so the kill
    // lands in the middle of play. startGame hands back the process id while the game is still
    // running.
    const int pid = test::startGame({"--headless", "--seconds", "100000", "--data-dir", f.dir, "--input",
                                     f.path("input.txt"), "--record", f.path("game.rec")});
    // This must stop the test, because kill treats 0 as the caller's whole process group and -1 as
    // every process it may signal.
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::kill(pid, SIGKILL);
    // Waiting collects the killed child and makes sure it is gone before its recording is read.
    int status = 0;
    ::waitpid(pid, &status, 0);
    const test::RunResult again = test::runGame({"--headless", "--replay", f.path("game.rec")});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const std::string played = framesAndTime(again.out);
    ASSERT_FALSE(played.empty()) << again.out;
    // stoll reads the leading digits and stops at the space, so "720 frames, 12.00" gives 720. It
    // throws when there is no number, hence the check for empty text first.
    EXPECT_GT(std::stoll(played), 60) << "more than a second was kept: " << played;
}

TEST_F(ReplayLevel, ADamagedOrForeignFileStopsTheRunWithOneLineNamingTheFileAndLine) {
    test::writeText(f.path("damaged.rec"), "wardround-replay 1\nseed 1\nlevel hospital.json -\nscreen 1280 720\nframes\n"
                                           "0.016666666666666666 x30\n0.016666666666666666 down 640\n");
    test::writeText(f.path("foreign.rec"), "0.5 goto Hotspot_Pill 0.3\n");
    test::writeText(f.path("prefs.rec"), "wardround-replay 1\nseed 1\nlevel hospital.json -\nscreen 1280 720\n"
                                         "prefs {%22int%22:%20[]}\nframes\n0.016666666666666666 x30\n");
    // Each message is the complete error output with its newline, so an extra line or a changed
    // word fails.
    const struct {
        std::string file, message;
    } cases[] = {
        {f.path("damaged.rec"), "wardround: " + f.path("damaged.rec") + ":7: expected: down <x> <y>\n"},
        {f.path("foreign.rec"), "wardround: " + f.path("foreign.rec") + ":1: not a Ward Round replay\n"},
        {f.path("prefs.rec"), "wardround: " + f.path("prefs.rec") + ":5: its prefs are damaged: \"int\" is not an object\n"},
        {f.path("missing.rec"), "wardround: cannot read the replay " + f.path("missing.rec") + ": no such file\n"},
    };
    for (const auto& c : cases) {
        const test::RunResult r = test::runGame({"--headless", "--replay", c.file, "--data-dir", f.dir});
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_EQ(r.err, c.message);
        // Empty output shows that the run stopped before it could print a summary or a hash.
        EXPECT_EQ(r.out, "");
    }
    // The folder does not exist, so the recording cannot be opened, and the run has to fail
    // instead of playing on without one.
    const test::RunResult unwritable = test::runGame({"--headless", "--seconds", "1", "--data-dir", f.dir, "--record",
                                                      f.path("no/such/folder/game.rec")});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_EQ(unwritable.err, "wardround: cannot write the recording " + f.path("no/such/folder/game.rec") +
                                  ": No such file or directory\n");
}

TEST_F(ReplayLevel, ARecordingOfAnotherLevelIsPlayedWithAWarningAndEndsWhereItsFramesDo) {
    // "=" repeats the last duration, so the frames are 90, one with the touch and 29 more: 120 in
    // all, or 2.00 s at 1/60 s each. The %20 stands for the space that the warning prints in the
    // level's name.
    test::writeText(f.path("other.rec"), "wardround-replay 1\nseed 3\nlevel old%20hospital.json 0123456789abcdef\n"
                                         "screen 1280 720\nframes\n0.016666666666666666 x90\n= down 600 300\n= x29\n");
    const test::RunResult r = test::runGame({"--headless", "--replay", f.path("other.rec")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "wardround: " + f.path("other.rec") +
                         " was recorded on another level (old hospital.json); the replay may go its own way\n");
    EXPECT_EQ(framesAndTime(r.out), "120 frames, 2.00") << "no --seconds: the replay ends with its last frame";
    const test::RunResult cut = test::runGame({"--headless", "--replay", f.path("other.rec"), "--seconds", "1"});
    EXPECT_EQ(framesAndTime(cut.out), "60 frames, 1.00") << "--seconds still stops it sooner";
}

}  // namespace
}  // namespace wr
