#include "app/game_session.h"

#include <cstdio>
#include <ctime>

#include "app/game_types.h"
#include "platform/level/state_dump.h"
#include "platform/level/state_hash.h"

namespace wr::app {

GameSession::GameSession() : level(registry, engine.ui), physics(engine, physics::WorldSettings{2.0f}) {
    registerAllTypes(registry, engine.ui);
    engine.navigation = &navigation;
}

bool GameSession::open(const Options& options, std::string* error) {
    if (!options.log.empty() && !engine.log.openFile(options.log)) {
        if (error) *error = "cannot write the log file " + options.log;
        return false;
    }
    // Tool runs repeat themselves; a person's game gets a fresh seed each time.
    const auto clockSeed = static_cast<std::uint64_t>(std::time(nullptr));
    engine.random.reseed(options.seed.value_or(options.headless ? 1 : clockSeed));
    const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    if (!engine.prefs.open(dataDir, engine.log, error)) return false;
    if (!engine.prefs.setAsidePath().empty())
        std::fprintf(stderr, "wardround: %s\n", engine.log.lines().back().c_str());
    return level.load(options.level, engine.scene, error);
}

void GameSession::start() {
    engine.services.social.initialise();
    engine.services.social.activate();
    engine.services.adverts.start();
    level.start(engine.scene);
    navigation.rebuild(engine);  // agents placed at start find the surface before the first frame
}

void GameSession::frame(double seconds) {
    if (!firstFrameDone_) engine.services.analytics.initialise();
    firstFrameDone_ = true;
    engine.frame(seconds);
    reportSaving();
}

void GameSession::reportSaving() {
    const bool failing = !engine.prefs.saveError().empty();
    if (failing == saveFailingShown_) return;
    saveFailingShown_ = failing;
    std::fprintf(stderr, "wardround: %s\n", failing ? engine.prefs.saveError().c_str() : "Progress saved again");
}

bool GameSession::progressUnsaved() const { return engine.prefs.dirty() && !engine.prefs.folder().empty(); }

std::string GameSession::summary(const std::string& title) const {
    char line[512];
    std::snprintf(line, sizeof line, "%s: %llu frames, %.2f s of game time, %zu objects, prefs in %s",
                  title.c_str(), static_cast<unsigned long long>(engine.time.frameCount),
                  engine.time.frameTime, engine.scene.objectCount(), engine.prefs.folder().c_str());
    return line;
}

std::string GameSession::stateHashLine() const { return "state hash: " + hashText(stateHash(engine, registry)); }

void GameSession::suspend() {
    engine.prefs.flush();
    reportSaving();
}

void GameSession::resume() { engine.services.social.activate(); }

bool GameSession::finish(const std::string& dumpPath, std::string* error) {
    engine.prefs.flushIfDirty();
    reportSaving();
    if (dumpPath.empty()) return true;
    return writeStateDump(engine, registry, dumpPath, error);
}

}  // namespace wr::app
