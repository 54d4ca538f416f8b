// The game in a browser: the same session, presenter and screen frame as the desktop window,
// driven from the page's animation frame, with the prefs in IndexedDB.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#if defined(WR_WEB_AUTOPLAY)
#include "app/bot/autoplay.h"
#endif
#include "app/campaign_run.h"
#include "app/game_session.h"
#include "app/screen_frame.h"
#include "game/campaign/Campaign_NextHospital.h"
#include "game/core/Manager_Game.h"
#include "game/patients/Controller_Customer.h"
#include "game/player/Controller_Player.h"
#include "game/presentation/Misc_Settings_Button.h"
#include "platform/audio/game_clips.h"
#include "platform/core/game_object.h"
#include "platform/audio/audio_bridge.h"
#include "platform/gfx/presenter.h"
#include "platform/ui/widget.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_input.h"
#include "platform/web/web_storage.h"

namespace wr::app {
namespace {

constexpr const char* kCanvas = "#canvas";
// The page records its game from the load, for "Save replay": in memory, in the desktop's
// --record format, and at most the first half hour of game time (a few MB at 60 frames a
// second); past that "Save replay" gives that half hour.
constexpr const char* kRecording = "/tmp/wardround.replay";
constexpr double kRecordingCapSeconds = 30.0 * 60.0;
// Real seconds of time away played per animation frame: the page still answers and draws its bar.
constexpr double kAwaySliceSeconds = 0.05;
constexpr double kAwayBarAfterSeconds = 0.3;  // a shorter time away shows no bar

// Lives for the page's lifetime: the main loop never returns to main's frame.
struct WebGame {
    CampaignRun campaign;
    web::WebCanvas canvas;
    web::WebInput input;
    web::StorageSync storage;
    gfx::Presenter presenter;
    // The sounds are synthesised after the first frame is up (no sound plays before a tap), a
    // piece a frame so no frame waits for all of them: until then the frame's sounds go to a
    // bridge with no clips, and the real one, made with the clips, starts every sound that is
    // playing by then.
    audio::GameClipsMaker clipsMaker;
    audio::GameClips clips;
    audio::Mixer mixer;
    AudioBridge noSound{mixer, clips};
    std::optional<AudioBridge> sound;
    ScreenFrame screen;
    RawInput raw;
    double lastSeconds = -1.0;
    std::string debugJson;
    std::string recordingEndHash;  // the state hash line where the recording stopped at its cap
    bool awayShown = false;        // a time away's progress bar has been drawn
    double awayFrom = -1.0;        // page seconds the time away playing now began
    // Milliseconds of each frame's simulation and of its whole turn (input, simulation, drawing),
    // for `./web.sh bench`; at most an hour of frames is kept.
    std::vector<float> simMs, frameMs;
#if defined(WR_WEB_AUTOPLAY)
    bot::Autoplay bot;
#endif
};

constexpr std::size_t kMaxTimedFrames = 60 * 60 * 60;

WebGame* gGame = nullptr;

void fail(const std::string& why) {
    std::fprintf(stderr, "wardround: %s\n", why.c_str());
    EM_ASM({ if (Module.wrFailed) Module.wrFailed(UTF8ToString($0)); }, why.c_str());
}

// The recording's cap, and a "Save replay" tap: the file goes to the page with the state hash
// line the desktop's --replay of it ends on.
void serveReplay(WebGame& g) {
    GameSession& s = g.campaign.session();
    std::string error;
    if (s.recording() && s.engine.time.frameTime >= kRecordingCapSeconds) {
        if (s.endRecording(&error)) std::printf("wardround: the replay holds the first %.0f minutes\n", kRecordingCapSeconds / 60.0);
        g.recordingEndHash = s.stateHashLine();
    }
    if (!s.engine.services.replayExport.wanted) return;
    s.engine.services.replayExport.wanted = false;
    const bool whole = s.recording() ? s.flushRecording(&error) : !g.recordingEndHash.empty();
    if (!whole) {
        std::fprintf(stderr, "wardround: no replay to save (%s)\n", error.empty() ? "not recorded" : error.c_str());
        return;
    }
    const std::string hash = s.recording() ? s.stateHashLine() : g.recordingEndHash;
    EM_ASM({ if (Module.wrSaveReplay) Module.wrSaveReplay(UTF8ToString($0), UTF8ToString($1)); }, kRecording, hash.c_str());
}

void bindHaptics(Engine& engine) {
    engine.services.haptics.device = [](float, int ms) {
        EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, ms);
    };
}

// The next hospital, when the game asked for it: its first store and the campaign record were
// written, so they go to IndexedDB now, and the page watches the new store from here on.
void moveOn(WebGame& g) {
    const int generation = g.campaign.generation();
    std::string error;
    if (!g.campaign.afterFrame(&error)) {
        fail(error);
        emscripten_cancel_main_loop();
        return;
    }
    if (g.campaign.generation() == generation) return;
    g.noSound.stopAll();
    if (g.sound) g.sound->stopAll();
    g.presenter.forgetScene();
    g.screen.router = PointerRouter{};
    Engine& engine = g.campaign.session().engine;
    bindHaptics(engine);
    g.storage.watch(web::kDataFolder, engine.prefs.fileName());
    web::StorageSync::syncNow();
#if defined(WR_WEB_AUTOPLAY)
    g.bot.sceneChanged();
#endif
}

void frame(void* arg) {
    WebGame& g = *static_cast<WebGame*>(arg);
    const double started = emscripten_get_now();
    const double now = started / 1000.0;
    const double real = g.lastSeconds < 0.0 ? 1.0 / 60.0 : now - g.lastSeconds;
    g.lastSeconds = now;

    // raylib's loop, one turn per animation frame: pump, frame, draw; the browser presents and paces.
    if (g.canvas.fitToPage()) g.presenter.setDisplay(g.canvas.display());  // rotated or resized
    g.input.takeFrame(g.raw);
    const int w = g.canvas.widthPx(), h = g.canvas.heightPx();
    g.screen.arrive(g.campaign.session(), g.raw, w, h, true);
    // A time away plays before the next frame, a slice per animation frame under its progress bar.
    if (g.campaign.session().awayPlaying()) {
        if (g.awayFrom < 0.0) g.awayFrom = now;
        const double share = g.campaign.session().continueAway(kAwaySliceSeconds);
        g.storage.afterFrame();
        if (g.campaign.session().awayPlaying()) {
            // Past 0.3 s the bar shows, the game's own frame: it replaces the loading picture.
            if (now - g.awayFrom >= kAwayBarAfterSeconds) {
                g.presenter.drawAwayProgress(share, w, h);
                if (!g.awayShown) EM_ASM({ if (Module.wrFirstFrame) Module.wrFirstFrame(); });
                g.awayShown = true;
            }
            return;
        }
    }
    g.awayFrom = -1.0;
#if defined(WR_WEB_AUTOPLAY)
    g.bot.apply(g.campaign.session());
#endif
    if (!g.sound && !g.frameMs.empty() && g.clipsMaker.step()) {
        g.clips = std::move(g.clipsMaker.clips());
        g.sound.emplace(g.mixer, g.clips);
    }
    const double simFrom = emscripten_get_now();
    g.screen.play(g.campaign.session(), g.raw, g.presenter.placed(), real, now, g.sound ? *g.sound : g.noSound);
    const double simTo = emscripten_get_now();
    serveReplay(g);
    g.presenter.frameTook(real);  // long gaps between animation frames lower the scene's pixels
    g.presenter.draw(g.campaign.session().engine, g.screen.overlays(now, g.campaign.session(), web::StorageSync::failing()), w, h);
    g.storage.afterFrame();
    moveOn(g);
    if (g.simMs.size() < kMaxTimedFrames) {
        g.simMs.push_back(static_cast<float>(simTo - simFrom));
        g.frameMs.push_back(static_cast<float>(emscripten_get_now() - started));
    }
    if (g.frameMs.size() == 1 && !g.awayShown) EM_ASM({ if (Module.wrFirstFrame) Module.wrFirstFrame(); });
}

}  // namespace
}  // namespace wr::app

extern "C" {

/// For the browser test and a developer's console: where the player stands, the money, and the
/// buttons on screen (centres in CSS pixels from the top-left), as JSON.
EMSCRIPTEN_KEEPALIVE const char* wr_debug_state() {
    using namespace wr;
    app::WebGame* g = app::gGame;
    if (!g) return "{\"ready\":false}";
    const Scene& scene = g->campaign.session().engine.scene;
    const auto* player = scene.findComponent<game::Controller_Player>();
    const auto* manager = scene.findComponent<game::Manager_Game>();
    const auto* settings = scene.findComponent<game::Misc_Settings_Button>();
    const Vec3 p = player ? player->object().position() : Vec3{};
    nlohmann::json doc = {{"ready", true},
                          {"frame", g->campaign.session().engine.time.frameCount},
                          {"player", {p.x, p.y, p.z}},
                          {"currency", manager ? manager->Currency : 0},
                          {"width", g->canvas.widthPx()},
                          {"height", g->canvas.heightPx()},
                          {"pixelRatio", g->canvas.pixelRatio()},
                          {"prefsSetAside", g->campaign.session().engine.prefs.setAsidePath()},
                          {"notSaving", g->campaign.session().engine.prefs.writesNothing()},
                          {"paused", g->screen.pause.paused()},
                          {"time", g->campaign.session().engine.time.frameTime},
                          {"pointerHeld", g->raw.pointerHeld}};
    const GameObject* panel = settings ? settings->Settings_Panel.get() : nullptr;
    doc["settingsOpen"] = panel && panel->activeInHierarchy();
    const auto* way = scene.findComponent<game::Campaign_NextHospital>();
    const GameObject* pad = way ? way->Pad.get() : nullptr;
    doc["hospital"] = g->campaign.hospital();
    doc["nextHospitalShown"] = pad && pad->activeInHierarchy();
    doc["hospitalCompleteShown"] = way && way->CardShown;
    nlohmann::json buttons = nlohmann::json::array();
    const double ratio = g->canvas.pixelRatio();
    for (const gfx::PlacedWidget& w : g->presenter.placed()) {
        if (w.kind != gfx::WidgetKind::Button || !w.widget) continue;
        const gfx::Vec2 c = w.rect.centre();
        buttons.push_back({{"name", w.widget->object().name()},
                           {"x", c.x / ratio},
                           {"y", (g->canvas.heightPx() - c.y) / ratio}});
    }
    doc["buttons"] = std::move(buttons);
    nlohmann::json patients = nlohmann::json::array();
    for (const Component* c : scene.components())
        if (const auto* patient = dynamic_cast<const game::Controller_Customer*>(c))
            patients.push_back(EnumNames<game::ECustomerStatus>::names[static_cast<int>(patient->currentCustomerStatus)]);
    doc["patients"] = std::move(patients);
    g->debugJson = doc.dump();
    return g->debugJson.c_str();
}

/// For `./web.sh bench`: median and 99th percentile of the frames' simulation and whole-turn
/// milliseconds so far, and how many frames, as JSON.
EMSCRIPTEN_KEEPALIVE const char* wr_frame_times() {
    using namespace wr;
    app::WebGame* g = app::gGame;
    if (!g) return "{}";
    auto centiles = [](std::vector<float> v) {
        if (v.empty()) return nlohmann::json{{"median", 0}, {"p99", 0}};
        std::sort(v.begin(), v.end());
        const auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))]; };
        return nlohmann::json{{"median", at(0.5)}, {"p99", at(0.99)}};
    };
    g->debugJson = nlohmann::json{{"frames", g->frameMs.size()}, {"sim", centiles(g->simMs)}, {"frame", centiles(g->frameMs)}}.dump();
    return g->debugJson.c_str();
}

/// For the browser test: the player put on the NEXT HOSPITAL pad while it shows, as a walk there would.
EMSCRIPTEN_KEEPALIVE void wr_debug_stand_on_next_hospital() {
    if (!wr::app::gGame) return;
    const wr::Scene& scene = wr::app::gGame->campaign.session().engine.scene;
    const auto* way = scene.findComponent<wr::game::Campaign_NextHospital>();
    const auto* player = scene.findComponent<wr::game::Controller_Player>();
    wr::GameObject* pad = way ? way->Pad.get() : nullptr;
    if (!pad || !pad->activeInHierarchy() || !player) return;
    const wr::Vec3 at = pad->position();
    player->object().setPosition({at.x, player->object().position().y, at.z});
}

/// For the browser test: money earned the game's way (display, then the store), as a sale would.
EMSCRIPTEN_KEEPALIVE void wr_debug_earn(int amount) {
    if (!wr::app::gGame) return;
    if (auto* manager = wr::app::gGame->campaign.session().engine.scene.findComponent<wr::game::Manager_Game>())
        manager->IncreaseCurrency(amount);
}
}

int main() {
    using namespace wr;
    using namespace wr::app;
    auto* g = new WebGame;  // never freed: the page owns it until it closes
    Options options;
    options.dataDir = web::kDataFolder;
    options.record = kRecording;
    std::string error;
    if (!g->campaign.open(options, "/content/levels/hospital.json", &error)) {
        fail(error);
        return 2;
    }
    // Stored progress this page could not read, or another tab's: play, and write none of it.
    std::string notice;
    if (const std::string why = web::StorageSync::refusal(&notice); !why.empty())
        g->campaign.session().engine.prefs.writeNothing(notice, why);
    // A damaged prefs file was moved aside: keep that on disk too (the session told the console).
    if (!g->campaign.session().engine.prefs.setAsidePath().empty()) web::StorageSync::syncNow();
    std::string note;
    if (!g->canvas.open(kCanvas, &error) ||
        !g->presenter.init("/content/fonts", std::string("/content/fonts/") + gfx::kAtlasFile, &error, &note)) {
        fail(error);
        return 2;
    }
    if (!note.empty()) std::fprintf(stderr, "wardround: %s\n", note.c_str());
    g->presenter.setDisplay(g->canvas.display());
    g->input.attach(kCanvas, g->canvas);
    // A hidden page gets no more animation frames: save and push to IndexedDB from the event itself.
    g->input.onAway = [g] {
        g->campaign.session().suspend();
        g->storage.afterFrame();
    };
    g->storage.watch(web::kDataFolder, g->campaign.session().engine.prefs.fileName());
    web::setAudioMixer(&g->mixer);
    bindHaptics(g->campaign.session().engine);
#if defined(WR_WEB_AUTOPLAY)
    g->bot.printLines = false;
#endif
    g->campaign.session().awayInSlices = true;
    g->campaign.start();
    gGame = g;
    EM_ASM({ if (Module.wrStarted) Module.wrStarted(); });
    emscripten_set_main_loop_arg(frame, g, 0, true);  // 0: the browser's animation frame
    return 0;
}
