#include "app/window_runner.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/bot/autoplay.h"
#include "app/run_script.h"
#include "platform/audio/game_clips.h"
#include "platform/engine/app_pause.h"
#include "platform/audio/audio_bridge.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/display_info.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/haptics.h"
#include "platform/sdl/input_pump.h"
#include "platform/gfx/screenshot.h"

namespace wr::app {

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

bool isDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// SDL falls back to an invisible offscreen window when there is no display; only a caller
// who asked for that driver by name wants it.
bool driverWithoutDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !(asked && std::strcmp(asked, driver) == 0);
}

// Desktop Linux without X or Wayland: say so before SDL's probes print their own complaints.
bool noDesktopDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(asked && *asked) && !(x11 && *x11) && !(wayland && *wayland);
#else
    return false;
#endif
}

bool offscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") == 0;
}

// ALSA prints a paragraph to stderr when there is no sound card; the user gets our one line.
template <class F>
bool withStderrMuted(F&& f) {
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) ::dup2(null, 2);
    const bool ok = f();
    if (saved >= 0 && null >= 0) ::dup2(saved, 2);
    if (null >= 0) ::close(null);
    if (saved >= 0) ::close(saved);
    return ok;
}

// Averages for --stats; the first frame builds shaders and is left out.
struct FrameStats {
    long long frames = 0;
    double presentSeconds = 0.0, gameSeconds = 0.0, clearSeconds = 0.0;
    long long clearFrames = 0;
    double drawCalls = 0.0, triangles = 0.0;

    void add(double game, double present, const gfx::RenderStats& s) {
        if (++frames == 1) return;
        gameSeconds += game;
        presentSeconds += present;
        drawCalls += s.drawCalls;
        triangles += static_cast<double>(s.triangles);
    }
    void print(int w, int h) const {
        const double n = frames > 1 ? static_cast<double>(frames - 1) : 1.0;
        const double c = clearFrames > 0 ? static_cast<double>(clearFrames) : 1.0;
        std::printf("stats: %dx%d, %lld frames: %.1f draw calls, %.0f triangles per frame; "
                    "CPU per frame: presenter %.2f ms, clear-only %.2f ms, game %.3f ms\n",
                    w, h, frames, drawCalls / n, triangles / n, presentSeconds / n * 1000.0,
                    clearSeconds / c * 1000.0, gameSeconds / n * 1000.0);
    }
};

}  // namespace

std::string fontDirFor(const std::string& levelPath) {
    const auto slash = levelPath.find_last_of('/');
    const std::string levelDir = slash == std::string::npos ? "." : levelPath.substr(0, slash);
    for (const std::string& dir : {levelDir + "/../fonts", levelDir + "/fonts", std::string("content/fonts")})
        if (isDir(dir)) return dir;
    return "content/fonts";
}

WindowRunner::~WindowRunner() { close(); }

void WindowRunner::close() {
    if (presenterReady_) presenter_.shutdown();
    presenterReady_ = false;
    window_.close();
}

bool WindowRunner::open(const Options& options, std::string* error) {
    if (noDesktopDisplay()) {
        if (error) *error = "no display found";
        return false;
    }
    sdl::WindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    if (!window_.open(config, error)) return false;
    if (driverWithoutDisplay()) {
        close();
        if (error) *error = "no display found";
        return false;
    }
    if (!presenter_.init(fontDirFor(options.level), error)) {
        close();
        return false;
    }
    presenterReady_ = true;
    return true;
}

int WindowRunner::run(GameSession& session, const Options& options) {
    RunScript script;
    if (!script.load(options.input)) return 2;
    bot::Autoplay autoplay;
    Engine& engine = session.engine;
    std::string error;
    int status = 0;

    const audio::GameClips clips = audio::makeGameClips();
    audio::Mixer mixer;
    sdl::SdlAudioDevice device;
    if (!withStderrMuted([&] { return device.open(&mixer, &error); }))
        std::fprintf(stderr, "wardround: %s\n", error.c_str());
    AudioBridge sound(mixer, clips);
    sdl::SdlHaptics haptics;
    if (haptics.open()) engine.services.haptics.device = [&haptics](float s, int ms) { haptics.pulse(s, ms); };

    // Tool runs (--seconds, --screenshot) step 1/60 s so a given frame is always the same.
    const bool fixedStep = options.seconds.has_value() || !options.screenshot.empty();
    const bool flatOut = fixedStep && offscreenDriver();  // nobody watches: no frame cap
    sdl::InputPump pump;
    RawInput raw;
    RawInput live;  // a replay: what the window saw, kept from the game
    PointerRouter router;
    gfx::AdvertCard card;
    AppPause pause;
    sdl::FramePacer pacer;
    FrameStats stats;
    bool shotTaken = false;
    int w = window_.drawableWidth(), h = window_.drawableHeight();
    std::string displayWarning;
    presenter_.setDisplay(sdl::readDisplayInfo(window_, &displayWarning));
    if (!displayWarning.empty()) std::fprintf(stderr, "wardround: %s\n", displayWarning.c_str());

    session.start();
    int screenAwakeShown = -1;  // what the device was last told
    while (status == 0) {
        pump.pump(window_, session.replaying() ? live : raw);
        if (session.replaying()) raw = windowEventsOnly(live);
        if (raw.quitRequested || session.replayEnded()) break;
        const AppPause::Change change = pause.apply(raw, engine, !fixedStep);
        if (change == AppPause::Change::Paused) {
            router.cancel(engine.input);
            session.suspend();
        } else if (change == AppPause::Change::Resumed) {
            session.resume();
        }
        if (w != window_.drawableWidth() || h != window_.drawableHeight())
            presenter_.setDisplay(sdl::readDisplayInfo(window_, nullptr));  // rotated, resized or moved
        w = window_.drawableWidth();
        h = window_.drawableHeight();
        engine.input.screenWidth = static_cast<float>(w);
        engine.input.screenHeight = static_cast<float>(h);
        if (!script.apply(session)) break;
        if (options.autoplay) autoplay.apply(session);

        const double real = pacer.tick();
        const double realNow = sdl::FramePacer::now();
        if (card.update(engine.services.adverts, realNow) &&
            card.handlePointer(engine.services.adverts, raw, static_cast<float>(w), static_cast<float>(h)))
            router.cancel(engine.input);
        else
            router.route(raw, presenter_.placed(), engine.input, engine.ui);

        const double t0 = sdl::FramePacer::now();
        session.frame(fixedStep ? kFixedFrame : real);
        router.followFedPointer(engine.input);
        sound.update(engine);
        card.update(engine.services.adverts, realNow);
        if (screenAwakeShown != static_cast<int>(engine.screenAwake)) {
            screenAwakeShown = static_cast<int>(engine.screenAwake);
            if (engine.screenAwake) SDL_DisableScreenSaver();
            else SDL_EnableScreenSaver();
        }
        const double t1 = sdl::FramePacer::now();
        // The reason went to stderr and the log; the player needs only to know.
        const std::string_view notice = session.saveNotice().empty() ? "" : "Progress not saved - retrying";
        presenter_.draw(engine, {router.joystick(), &card, realNow, notice}, w, h);
        if (options.stats) {
            presenter_.finishGpu();
            stats.add(t1 - t0, sdl::FramePacer::now() - t1, presenter_.stats());
        }
        if (!shotTaken && options.screenshotAt && engine.time.frameTime + 1e-6 >= *options.screenshotAt) {
            shotTaken = true;
            if (!gfx::saveScreenshot(options.screenshot, w, h, &error)) {
                std::fprintf(stderr, "wardround: %s\n", error.c_str());
                status = 2;
            }
        }
        window_.swap();
        // Some drivers claim vsync yet return at once, so the cap is kept whatever they say.
        if (!flatOut) pacer.waitForNextFrame(engine.time.targetFrameRate);
        if (options.seconds && engine.time.unscaledTime + 1e-6 >= *options.seconds) break;
    }

    if (options.autoplay) autoplay.finish(session);
    if (options.stats) {
        for (int i = 0; i < 60; ++i) {
            const double t0 = sdl::FramePacer::now();
            presenter_.drawClearOnly(w, h);
            presenter_.finishGpu();
            stats.clearSeconds += sdl::FramePacer::now() - t0;
            ++stats.clearFrames;
            window_.swap();
        }
    }
    sound.stopAll();
    device.close();
    engine.services.haptics.device = nullptr;
    haptics.close();
    if (!session.finish(options.dumpState, &error)) {
        std::fprintf(stderr, "wardround: %s\n", error.c_str());
        status = 2;
    }
    if (status == 0 && options.screenshotAt && !shotTaken) {
        std::fprintf(stderr, "wardround: the run ended before --at %g, no screenshot taken\n", *options.screenshotAt);
        status = 2;
    }
    std::printf("%s\n", session.summary("Ward Round").c_str());
    std::printf("%s\n", session.stateHashLine().c_str());
    if (options.stats) stats.print(w, h);
    close();
    if (status == 0 && session.progressUnsaved()) {
        std::fprintf(stderr, "wardround: the run ended with progress unsaved (%s)\n", session.saveNotice().c_str());
        status = 3;
    }
    return script.dumpFailed() ? 2 : status;
}

}  // namespace wr::app
