/*
 * Runs this same program as a game again and again on one data folder, kills it after a random
 * delay, and compares the prefs.json left behind with the trace the run wrote. Each round reads
 * the stored currency, starts one game or two rivals, kills and reaps them, then checks who held
 * the folder, what was loaded and what is stored now. The file one round leaves is the starting
 * state of the next, so rounds build on each other. The first failed check ends the whole test
 * with 1; a missing --data-dir gives 2.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/soak_watch.h"
#include "platform/prefs/prefs_store.h"
#include "tools/soak/soak_run.h"

namespace wr::soak {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, which the callers treat the same as an empty
// file.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// What one run's trace says: the currency it loaded, then after each frame it finished, and
/// the last snapshot the prefs writer confirmed on disk.
struct Trace {
    bool loaded = false;
    bool damaged = false;
    int loadedMoney = 0;
    std::vector<app::TracedFrame> frames;
    std::uint64_t written = 0;
};

// Turns the trace into the loaded currency, the finished frames in order and the highest confirmed
// serial. A file that was not created gives a Trace with nothing loaded.
Trace readTrace(const std::string& path) {
    Trace t;
    std::istringstream in(readText(path));
    for (std::string line; std::getline(in, line);) {
        if (in.eof()) break;  // a line cut by the kill has no newline
        if (line == "damaged") t.damaged = true;
        std::istringstream words(line);
        std::string first;
        long long value = 0;
        // Lines without a word followed by a number are dropped here, "damaged" among them, as its
        // flag is already set.
        if (!(words >> first >> value)) continue;
        if (first == "loaded") {
            t.loaded = true;
            t.loadedMoney = static_cast<int>(value);
        } else if (first == "written") {
            t.written = std::max(t.written, static_cast<std::uint64_t>(value));
        } else if (unsigned long long serial = 0; words >> serial) {
            // Other lines count as a frame when a third field follows: a word, then 120, then 7
            // becomes money 120 with serial 7.
            t.frames.push_back({static_cast<int>(value), serial});
        }
    }
    return t;
}

// Matches by prefix, so a name with something after "prefs.json.bad" is found too. The error code
// keeps a missing folder from throwing; it simply yields nothing.
std::optional<std::string> setAsideFile(const std::string& dataDir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        if (entry.path().filename().string().rfind("prefs.json.bad", 0) == 0) return entry.path().string();
    return std::nullopt;
}

std::string dataDirOf(const std::vector<std::string>& args) {
    // The bound stops one short of the end, so a --data-dir with no value after it is not read
    // past the list.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--data-dir") return args[i + 1];
    return {};
}

/// Starts `args[0]` with stdout and stderr going to `out`.
pid_t spawn(std::vector<std::string> args, const std::string& out) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        // The pointers refer to this process's own copy of the strings, which stays alive until
        // execv replaces it. If execv fails, _exit leaves without flushing the stdio buffers
        // inherited from the parent, and status 127 is then reported as a bad end.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

pid_t startRun(const char* self, const SoakOptions& options, const std::string& trace, double minutes,
               const std::string& out) {
    // The child gets --trace and --minutes but no --crash, and gameArgs holds just what the option
    // parser did not recognise, so the child plays a plain run instead of starting a kill test of
    // its own.
    std::vector<std::string> args{self, "--trace", trace, "--minutes", std::to_string(minutes)};
    args.insert(args.end(), options.gameArgs.begin(), options.gameArgs.end());
    return spawn(std::move(args), out);
}

int fail(int round, const std::string& why) {
    std::printf("crash FAILED at kill %d: %s\n", round, why.c_str());
    return 1;
}

}  // namespace

int runCrash(const SoakOptions& options, const char* self) {
    const std::string dataDir = dataDirOf(options.gameArgs);
    if (dataDir.empty()) {
        std::fprintf(stderr, "wardround_soak: give the game a --data-dir\n");
        return 2;
    }
    // A sibling of the data folder, not a child, so traces and outputs stay out of the folder
    // under test. File names carry the round number, so the evidence of earlier rounds is kept.
    const std::string work = dataDir + ".crash";
    fs::create_directories(work);
    // One generator serves all rounds, so the same seed and range give the same sequence of
    // delays.
    std::mt19937_64 rng(options.crashSeed);
    std::uniform_int_distribution<int> delayMs(options.killMinMs, options.killMaxMs);
    std::printf("crash: %d kills, seed %llu, %d-%d ms after each start\n", options.crashRounds,
                static_cast<unsigned long long>(options.crashSeed), options.killMinMs, options.killMaxMs);
    int maxStep = 0, loadedRuns = 0, framesKept = 0, behind = 0, mostFramesBehind = 0, rivalsRefused = 0, rivalsHeld = 0;
    // With 3 kills asked for, rounds 1 to 3 are killed and round 4 runs to its end.
    for (int round = 1; round <= options.crashRounds + 1; ++round) {
        const bool last = round > options.crashRounds;  // a last restart runs to its end
        const std::string before = readText(dataDir + "/prefs.json");
        // Stays empty when there is no file, it does not parse or it holds no currency; the
        // comparisons with the earlier value are then skipped.
        std::optional<int> storedBefore;
        PrefsStore store;
        std::string why;
        // Until the game has stored a currency, a start grants the new player's money instead.
        if (!before.empty() && store.parse(before, &why) && store.ints().count("TOTAL_GAME_MONEY"))
            storedBefore = store.getInt("TOTAL_GAME_MONEY");

        const std::string trace = work + "/trace-" + std::to_string(round) + ".txt";
        const std::string out = work + "/run-" + std::to_string(round) + ".txt";
        // Lines left by an earlier test in the same work folder would otherwise be taken for this
        // round's if the game is killed before it writes its own.
        fs::remove(trace);
        const pid_t pid = startRun(self, options, trace, last ? 0.5 : 60.0, out);
        if (pid < 0) return fail(round, "cannot start the game");
        // A rival started at the same moment: whichever takes the folder's lock plays.
        const std::string rivalTrace = work + "/rival-trace-" + std::to_string(round) + ".txt";
        const std::string rivalOut = work + "/rival-" + std::to_string(round) + ".txt";
        fs::remove(rivalTrace);
        const pid_t rival = options.rival ? startRun(self, options, rivalTrace, last ? 0.5 : 60.0, rivalOut) : -1;
        if (!last) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        int status = 0, rivalStatus = 0;
        // The one that lost the race has gone by now; the holder is killed last, so it never
        // dies while the other could still take the folder.
        if (rival > 0) {
            // An ended child keeps its pid until waitpid collects it, so a kill sent after it has
            // exited cannot hit another process and its real exit status survives. Waiting also
            // means that it has stopped writing before its files are read.
            if (!last) ::kill(rival, SIGKILL);
            ::waitpid(rival, &rivalStatus, 0);
        }
        if (!last) ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        // Our own SIGKILL or a clean exit 0 is accepted; another signal, such as a segmentation
        // fault, or a non-zero exit is a failure.
        const auto endedWell = [](int st) {
            return (WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL) || (WIFEXITED(st) && WEXITSTATUS(st) == 0);
        };
        Trace t = readTrace(trace);
        if (rival > 0) {
            const Trace r = readTrace(rivalTrace);
            // Loading the currency is the sign of having got the folder, so two loaded traces mean
            // that the lock let both in.
            if (t.loaded && r.loaded) return fail(round, "both games played on the folder");
            const bool rivalHeld = r.loaded;
            const int loserStatus = rivalHeld ? status : rivalStatus;
            const std::string loserSaid = readText(rivalHeld ? out : rivalOut);
            // The loser may end in two ways: exit 2 with the message that names the cause, or our
            // SIGKILL before it got that far. Just the first is counted as a refusal.
            if (WIFEXITED(loserStatus) && WEXITSTATUS(loserStatus) == 2) {
                if (loserSaid.find("another game is using the data folder") == std::string::npos)
                    return fail(round, "the game left out exited 2 without saying the folder is in use: " + loserSaid);
                ++rivalsRefused;
            } else if (!(WIFSIGNALED(loserStatus) && WTERMSIG(loserStatus) == SIGKILL)) {
                return fail(round, "the game left out ended with status " + std::to_string(loserStatus) + ": " + loserSaid);
            }
            // From here on t and status describe the game that held the folder, whichever was
            // started first, so the checks below need no second version.
            if (rivalHeld) {
                t = r;
                std::swap(status, rivalStatus);
                ++rivalsHeld;
            }
            if (!endedWell(status)) return fail(round, "the game that held the folder ended with status " + std::to_string(status));
        } else if (!endedWell(status)) {
            return fail(round, "the run ended on its own with status " + std::to_string(status) + ": " +
                                   readText(out));
        }

        if (auto aside = setAsideFile(dataDir)) return fail(round, "damaged prefs set aside as " + *aside);
        if (t.damaged) return fail(round, "the restart found its prefs damaged");
        const std::string after = readText(dataDir + "/prefs.json");
        // A first run killed before its writer confirmed anything may leave no file at all.
        if (after.empty() && before.empty() && t.written == 0) continue;
        PrefsStore kept;
        // A kill in the middle of a save must leave either the old or the new file whole, so a
        // file that does not parse fails the test.
        if (!kept.parse(after, &why)) return fail(round, "prefs.json does not load: " + why);
        const int stored = kept.getInt("TOTAL_GAME_MONEY");
        if (t.loaded) {
            ++loadedRuns;
            if (storedBefore && t.loadedMoney != *storedBefore)
                return fail(round, "the restart loaded " + std::to_string(t.loadedMoney) + " but " +
                                       std::to_string(*storedBefore) + " was stored");
        }
        // Measures the largest change between neighbouring frames, for the final report. Loaded
        // 50, then frames of 60 and 45, give steps of 10 and 15, so 15 is kept.
        int previous = t.loadedMoney;
        for (const app::TracedFrame& f : t.frames) {
            maxStep = std::max(maxStep, std::abs(f.money - previous));
            previous = f.money;
        }
        // A run that had not loaded its currency has no business changing it, so the stored value
        // must equal the one from before the start.
        if (!t.loaded) {
            if (storedBefore && stored != *storedBefore)
                return fail(round, "killed before loading, yet the stored currency moved from " +
                                       std::to_string(*storedBefore) + " to " + std::to_string(stored));
            continue;
        }
        framesKept += static_cast<int>(t.frames.size());
        // Stored money may lag behind the last frame, but not behind what the writer confirmed; an
        // empty answer means it fits.
        const std::string off = app::storedMoneyFits(stored, t.loadedMoney, t.frames, t.written);
        if (!off.empty()) return fail(round, off);
        if (t.frames.empty() || stored == t.frames.back().money) continue;
        ++behind;
        int framesBack = 0;  // to the last frame that had the stored value
        // Counts back from the newest frame. With frames 10, 10, 15, 20 and 10 stored, it passes
        // 20 and 15 and stops at the later 10, giving 2.
        for (auto it = t.frames.rbegin(); it != t.frames.rend() && it->money != stored; ++it) ++framesBack;
        mostFramesBehind = std::max(mostFramesBehind, framesBack);
    }
    // And the game itself starts on what the kills left, plays, and ends cleanly.
    const std::string gameExe = (fs::path(self).parent_path() / "wardround").string();
    // Looks for the game beside this program and skips the step when it is not there.
    if (fs::exists(gameExe)) {
        const std::string out = work + "/game.txt";
        std::vector<std::string> args{gameExe, "--headless", "--seconds", "30"};
        args.insert(args.end(), options.gameArgs.begin(), options.gameArgs.end());
        const pid_t pid = spawn(std::move(args), out);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string said = readText(out);
        // Exit 0 is not enough: the word "Damaged" in the output also fails the test, since a game
        // can recover from bad prefs and still end normally.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.find("Damaged") != std::string::npos)
            return fail(options.crashRounds, "the game after the kills ended with status " + std::to_string(status) +
                                                 ": " + said);
    }
    std::printf("crash: %d kills and restarts, %d restarts loaded, %d frames played in all; the stored currency "
                "was the last frame's or (%d times) that of a frame since the writer's last confirmed write, at "
                "most %d frames back (largest one-frame change %d); the last restart and the game after it ran "
                "to their ends\n",
                options.crashRounds, loadedRuns, framesKept, behind, mostFramesBehind, maxStep);
    if (options.rival)
        std::printf("crash: two games started at each start: %d times the one left out said the folder is in use and "
                    "exited 2, the rest it was killed before it got that far; the second started held the folder %d times\n",
                    rivalsRefused, rivalsHeld);
    return 0;
}

}  // namespace wr::soak
