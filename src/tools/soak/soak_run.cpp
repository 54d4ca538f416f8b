/*
 * Runs one game session without a window at a fixed 1/60 s step and turns its health into an exit
 * status. Each turn of the loop applies the input script, then the bot if asked for, then plays
 * one frame; stalls are looked for once a game second and the limits once a game minute. With a
 * trace file, its descriptor is shared by the set-up code, a component in the scene and the prefs
 * writer's listener, so money and saved snapshots land in one sequence of lines.
 */
#include "tools/soak/soak_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/bot/autoplay.h"
#include "app/game_session.h"
#include "app/run_script.h"
#include "app/soak_watch.h"
#include "game/core/Manager_Game.h"
#include "platform/core/game_object.h"
#include "game/core/Misc_Money.h"
#include "platform/level/state_hash.h"

namespace wr::soak {

namespace {

// What one pile of the level's cash desk pays: its Money template's CurrencyValue (the
// component's own value where the template leaves it out); `fallback` for a level without one.
int levelPileValue(const Level& level, int fallback) {
    // Each missing or oddly shaped step on the way down gives `fallback`, so a level of another
    // layout is no error.
    const Json* money = level.templateDescription("Money");
    if (!money || !money->is_object()) return fallback;
    const auto components = money->find("components");
    if (components == money->end() || !components->is_object()) return fallback;
    const auto pile = components->find("Misc_Money");
    if (pile == components->end() || !pile->is_object()) return fallback;
    const auto value = pile->find("CurrencyValue");
    // The level does have a pile here, so a freshly built component supplies the number, not
    // `fallback`.
    if (value == pile->end()) return game::Misc_Money().CurrencyValue;
    // Only a whole JSON number counts: 5 is taken, while 5.0 or "5" gives `fallback`.
    return value->is_number_integer() ? value->get<int>() : fallback;
}

// Gives 0 while no game manager exists, so it can be called at any moment.
int currencyNow() {
    const game::Manager_Game* game = game::Manager_Game::Instance;
    return game ? game->Currency : 0;
}

/// Appends one line with a single write, so a kill leaves whole lines behind.
void traceLine(int fd, const std::string& line) {
    // A negative descriptor means no trace was asked for, so callers need not test for it.
    if (fd < 0) return;
    // The newline joins the text first; written on its own, it could be lost to a kill between two
    // calls.
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
}

/// Traces the currency in the frame's late step, the last thing before the frame hands its prefs
/// snapshot to the writer, with the serial that snapshot will carry; the writer traces the serial
/// of each snapshot once it is on disk. After a kill the file holds the frame of the last
/// confirmed snapshot or a later one.
class MoneyTracer : public Component {
public:
    MoneyTracer() : Component(kLateStep) {}
    int fd = -1;
    // What the last late step saw; runSoak compares it with the currency once the frame is over.
    int traced = 0;
    void onLate() override {
        traced = currencyNow();
        traceLine(fd, std::to_string(engine().time.frameCount) + " " + std::to_string(traced) + " " +
                          std::to_string(engine().prefs.nextSerial()));
    }
};

// Linux gives ru_maxrss in kilobytes, which the closing line divides by 1024 for MB.
long peakRssKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

// Returns 0 for a full run, 1 for a failed check, 2 when setting up or finishing fails, 3 for
// progress left unsaved, 4 for damaged prefs and 5 when money moved after the late step.
int runSoak(const SoakOptions& options, const char* self) {
    std::vector<const char*> argv{"wardround", "--headless"};
    // The pointers borrow from `options.gameArgs`, which must outlive the parsing.
    for (const std::string& a : options.gameArgs) argv.push_back(a.c_str());
    app::Options game;
    std::string error;
    if (!app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), game, &error)) {
        std::fprintf(stderr, "wardround_soak: %s\n", error.c_str());
        return 2;
    }
    if (game.level.empty()) game.level = app::defaultLevelPath(self);
    if (game.dataDir.empty()) {
        std::fprintf(stderr, "wardround_soak: give the game a --data-dir\n");
        return 2;
    }
    // Looked up before the session opens, so a file the session itself writes can't make a new
    // player look like a returning one.
    const bool fresh = !std::filesystem::exists(game.dataDir + "/prefs.json");
    // O_APPEND keeps the lines of earlier runs, so restarts on one trace file add to its history.
    const int trace = options.trace.empty()
                          ? -1
                          : ::open(options.trace.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (!options.trace.empty() && trace < 0) {
        std::fprintf(stderr, "wardround_soak: cannot write %s\n", options.trace.c_str());
        return 2;
    }
    app::GameSession session;
    if (!session.open(game, &error)) {
        std::fprintf(stderr, "wardround_soak: %s\n", error.c_str());
        return 2;
    }
    if (!session.engine.prefs.setAsidePath().empty()) {
        traceLine(trace, "damaged");
        std::fprintf(stderr, "wardround_soak: damaged prefs set aside as %s\n",
                     session.engine.prefs.setAsidePath().c_str());
        return 4;
    }
    app::RunScript script;
    if (!script.load(game.input)) return 2;
    session.start();
    app::SoakLimits limits = options.limits;
    // Read after start(), which can itself credit money, so the limits count from what play really
    // begins with.
    limits.startCurrency = currencyNow();
    // A pile value given in the options wins; otherwise the level's is used, with the preset limit
    // as its fallback.
    if (!options.pileValueGiven) limits.pileValue = levelPileValue(session.level, limits.pileValue);
    traceLine(trace, "loaded " + std::to_string(limits.startCurrency));
    if (fresh && limits.startCurrency != 50) {
        std::printf("soak: a new player starts with %d, not 50\n", limits.startCurrency);
        return 1;
    }
    app::SoakWatch watch(limits);
    MoneyTracer* tracer = nullptr;
    if (trace >= 0) {
        GameObject& holder = session.engine.scene.createObject("Soak_Money_Trace");
        tracer = &holder.addComponent<MoneyTracer>("MoneyTracer");
        tracer->fd = trace;
        session.engine.scene.place(holder);
        // The descriptor is captured by value, so the writer thread touches no local of this
        // function.
        session.engine.prefs.setWriteListener([trace](std::uint64_t serial) {
            traceLine(trace, "written " + std::to_string(serial));  // one write(2): safe from the writer thread
        });
    }
    app::bot::Autoplay autoplay;
    autoplay.printLines = false;  // the soak prints its own line a minute, with the same hash
    app::bot::Progress treated;    // patients treated, by anyone: also when nobody plays
    app::StallWatch stall(limits.stallSeconds);

    const auto wallStart = std::chrono::steady_clock::now();
    constexpr int kFramesPerMinute = 3600;
    constexpr int kFramesPerSecond = 60;
    // Adding 0.5 rounds to the nearest frame: 1.5 minutes give 5400.5, cut to 5400, and a product
    // just under a whole number doesn't lose a frame.
    const auto frames = static_cast<std::uint64_t>(options.minutes * kFramesPerMinute + 0.5);
    std::uint64_t frame = 0;
    // The game's frames alone: the bot's looking, the checks and the hash line stay out of frame_ms.
    std::chrono::steady_clock::duration minuteFrames{};
    while (frame < frames) {
        // A script that ends the run early still reaches finish() and the summary below; `frame`
        // then holds the frames really played.
        if (!script.apply(session)) break;
        if (game.autoplay) autoplay.apply(session);
        const auto frameStart = std::chrono::steady_clock::now();
        session.frame(1.0 / 60.0);
        minuteFrames += std::chrono::steady_clock::now() - frameStart;
        ++frame;
        // A change after the late step would leave the traced amount different from the one the
        // frame ends with, and the trace could no longer be matched to the snapshots.
        if (tracer && currencyNow() != tracer->traced) {
            std::fprintf(stderr, "wardround_soak: the currency changed after the late steps of frame %llu\n",
                         static_cast<unsigned long long>(frame));
            return 5;
        }
        // 3600 is a multiple of 60, so the minute's work further down is never skipped by this
        // test.
        if (frame % kFramesPerSecond != 0) continue;
        treated.watch(session.engine);
        if (const std::string stopped = stall.check(app::wardSampleOf(session, treated.treated())); !stopped.empty()) {
            std::printf("soak FAILED: %s\n", stopped.c_str());
            return 1;
        }
        // A last part of a minute gets no line and no limits check; a run under 3600 frames has
        // only the stall check.
        if (frame % kFramesPerMinute != 0) continue;
        const int minute = static_cast<int>(frame / kFramesPerMinute);
        const app::SoakSample s = app::sampleOf(session, minute);
        // The mean over the minute: 7200 ms spent in 3600 frames prints as 2.000.
        const double frameMs = std::chrono::duration<double, std::milli>(minuteFrames).count() / kFramesPerMinute;
        minuteFrames = {};
        std::printf("soak %d min: objects=%zu routines=%zu frames=%zu colliders=%zu agents=%zu log=%llu money=%d "
                    "collected=%d spent=%d treated=%d hash=%s frame_ms=%.3f\n",
                    minute, s.objects, s.routines, s.routineFrames, s.colliders, s.agents,
                    static_cast<unsigned long long>(s.logLines), s.currency, s.collected, s.spent, treated.treated(),
                    hashText(stateHash(session.engine, session.registry)).c_str(), frameMs);
        // Flushed each minute, as output to a pipe or file is buffered and a kill would lose it.
        std::fflush(stdout);
        // Checked after printing, so the figures that broke a limit stand just above the failure.
        const std::string broken = watch.check(s);
        if (!broken.empty()) {
            std::printf("soak FAILED: %s\n", broken.c_str());
            return 1;
        }
    }
    if (!session.finish(game.dumpState, &error)) {
        std::fprintf(stderr, "wardround_soak: %s\n", error.c_str());
        return 2;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("%s\n%s\n", session.summary("Ward Round (soak)").c_str(), session.stateHashLine().c_str());
    // Game time comes from the frame count: 216000 frames / 3600 / 60 is 1.00 h.
    std::printf("soak: %.2f h of game time in %.1f s of wall time, objects high-water %zu, peak RSS %.1f MB\n",
                static_cast<double>(frame) / kFramesPerMinute / 60.0, wall, watch.objectsHighWater(),
                static_cast<double>(peakRssKb()) / 1024.0);
    // Tested last, so the figures are printed even when the status is 3.
    if (session.progressUnsaved()) {
        std::fprintf(stderr, "wardround_soak: the run ended with progress unsaved\n");
        return 3;
    }
    return 0;
}

}  // namespace wr::soak
