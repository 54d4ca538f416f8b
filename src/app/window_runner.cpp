#include "app/window_runner.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/frame_stats.h"
#include "app/run_end.h"
#include "app/run_tools.h"
#include "app/screen_frame.h"
#include "app/screenshot_at.h"
#include "platform/audio/audio_bridge.h"
#include "platform/audio/game_clips.h"
#include "platform/core/stop_signal.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/display_info.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/haptics.h"
#include "platform/sdl/input_pump.h"

namespace wr::app {

namespace {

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

// The desktop's outputs beside the picture: sound through the audio device, and haptics.
struct DeviceOutputs {
    audio::GameClips clips = audio::makeGameClips();
    audio::Mixer mixer;
    sdl::SdlAudioDevice device;
    AudioBridge sound{mixer, clips};
    sdl::SdlHaptics haptics;

    void open(Engine& engine) {
        std::string error;
        if (!withStderrMuted([&] { return device.open(&mixer, &error); }))
            std::fprintf(stderr, "wardround: %s\n", error.c_str());
        if (haptics.open()) engine.services.haptics.device = [this](float s, int ms) { haptics.pulse(s, ms); };
    }
    /// Haptics go to the engine of the level now played.
    void bind(Engine& engine) {
        if (haptics.isOpen()) engine.services.haptics.device = [this](float s, int ms) { haptics.pulse(s, ms); };
    }
    void close(Engine& engine) {
        sound.stopAll();
        device.close();
        engine.services.haptics.device = nullptr;
        haptics.close();
    }
};

// The screen saver stays off while the game asks the screen to stay awake.
struct ScreenSaver {
    int shown = -1;  // what the device was last told
    void follow(bool awake) {
        if (shown == static_cast<int>(awake)) return;
        shown = static_cast<int>(awake);
        if (awake) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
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

std::string atlasFor(const std::string& fontDir) {
    const std::string beside = fontDir + "/" + gfx::kAtlasFile;
#if defined(WR_BUILD_ATLAS)
    // A run from the source tree: the build's own, as the fonts beside the level have none.
    if (!std::filesystem::exists(beside) && std::filesystem::exists(WR_BUILD_ATLAS)) return WR_BUILD_ATLAS;
#endif
    return beside;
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
    const std::string fonts = fontDirFor(options.level);
    std::string note;
    if (!presenter_.init(fonts, atlasFor(fonts), error, &note)) {
        close();
        return false;
    }
    if (!note.empty()) std::fprintf(stderr, "wardround: %s\n", note.c_str());
    presenterReady_ = true;
    return true;
}

// raylib's loop: pump, frame, draw, present, pace; the run's tools hook in before the frame
// (script, bot) and after the draw (stats, screenshot), and endRun closes the run.
namespace {
constexpr double kAwayProgressAfter = 0.3;  // seconds of playing time away before the bar shows
}  // namespace

int WindowRunner::run(CampaignRun& campaign, const Options& options) {
    RunTools tools;
    if (!tools.load(options, HUGE_VAL)) return 2;
    GameSession* current = &campaign.session();
    Engine* engineNow = &current->engine;
    DeviceOutputs outputs;
    outputs.open(*engineNow);

    // Tool runs (--seconds, --screenshot) step 1/60 s so a given frame is always the same.
    const bool fixedStep = options.seconds.has_value() || !options.screenshot.empty();
    const bool flatOut = fixedStep && offscreenDriver();  // nobody watches: no frame cap
    sdl::InputPump pump;
    RawInput raw;
    RawInput live;  // a replay: what the window saw, kept from the game
    ScreenFrame screen;
    sdl::FramePacer pacer;
    ScreenSaver saver;
    ScreenshotAt shot(options);
    FrameStats stats;
    bool failed = false;
    int w = window_.drawableWidth(), h = window_.drawableHeight();
    std::string displayWarning;
    presenter_.setDisplay(sdl::readDisplayInfo(window_, &displayWarning));
    if (!displayWarning.empty()) std::fprintf(stderr, "wardround: %s\n", displayWarning.c_str());

    // A time away that takes a while shows its progress; a short one shows nothing.
    const double awayFrom = sdl::FramePacer::now();
    campaign.session().awayProgress = [&](double share) {
        if (sdl::FramePacer::now() - awayFrom < kAwayProgressAfter) return;
        presenter_.drawAwayProgress(share, window_.drawableWidth(), window_.drawableHeight());
        window_.swap();
    };
    campaign.start();
    for (;;) {
        GameSession& session = *current;
        Engine& engine = *engineNow;
        // Pump: the window's events (only its size and quit while a replay plays), the
        // drawable's size, the app going away or coming back; then the tools' input.
        pump.pump(window_, session.replaying() ? live : raw);
        if (session.replaying()) raw = windowEventsOnly(live);
        if (raw.quitRequested || stopRequested() || session.replayEnded()) break;
        if (w != window_.drawableWidth() || h != window_.drawableHeight())
            presenter_.setDisplay(sdl::readDisplayInfo(window_, nullptr));  // rotated, resized or moved
        w = window_.drawableWidth();
        h = window_.drawableHeight();
        screen.arrive(session, raw, w, h, !fixedStep);
        if (!tools.beforeFrame(session)) break;

        // Frame.
        const double real = pacer.tick();
        const double realNow = sdl::FramePacer::now();  // the card's clock; --stats times the game from here
        screen.play(session, raw, presenter_.placed(), fixedStep ? kFixedFrameSeconds : real, realNow, outputs.sound);
        saver.follow(engine.screenAwake);
        const double t1 = sdl::FramePacer::now();

        // Draw, then the tools that read the drawn frame. A tool's run keeps the scene's scale
        // so its frames are the same every run.
        if (!fixedStep) presenter_.frameTook(real);
        presenter_.draw(engine, screen.overlays(realNow, session), w, h);
        if (options.stats) {
            presenter_.finishGpu();
            stats.add(t1 - realNow, sdl::FramePacer::now() - t1, presenter_.stats());
        }
        if (!shot.afterDraw(engine, w, h)) {
            failed = true;
            break;
        }
        // A picture asked for with no length of run: the run is for the picture, so it ends.
        if (shot.taken() && !options.seconds) break;

        // Present and pace. Some drivers claim vsync yet return at once, so the cap is kept
        // whatever they say.
        window_.swap();
        if (!flatOut) pacer.waitForNextFrame(engine.time.targetFrameRate);
        if (tools.timeUp(engine)) break;
        const int generation = campaign.generation();
        std::string error;
        if (!campaign.afterFrame(&error)) {
            std::fprintf(stderr, "wardround: %s\n", error.c_str());
            failed = true;
            break;
        }
        if (campaign.generation() != generation) {
            // The next hospital: nothing drawn, heard or held from the last scene is kept.
            outputs.sound.stopAll();
            presenter_.forgetScene();
            outputs.bind(campaign.session().engine);
            screen.router = PointerRouter{};
            tools.sceneChanged();
            current = &campaign.session();
            engineNow = &current->engine;
        }
    }
    GameSession& session = *current;
    Engine& engine = *engineNow;

    RunEnd end = tools.finish(session, "Ward Round");
    if (options.stats) {
        for (int i = 0; i < 60; ++i) {  // the baseline: frames with nothing but the clear
            const double t0 = sdl::FramePacer::now();
            presenter_.drawClearOnly(w, h);
            presenter_.finishGpu();
            stats.addClearOnly(sdl::FramePacer::now() - t0);
            window_.swap();
        }
        stats.widthPx = w;
        stats.heightPx = h;
        end.stats = &stats;
    }
    outputs.close(engine);
    end.failed = failed;
    end.screenshotMissedAt = shot.missed();
    const int status = endRun(session, end);
    close();
    return status;
}

}  // namespace wr::app
