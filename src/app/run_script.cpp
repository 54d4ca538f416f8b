/*
 * Plays one input script into a session: load() parses it, then apply() feeds what is due in each
 * frame and writes the dumps it asks for.
 */
#include "app/run_script.h"

#include <cstdio>

#include "platform/level/state_dump.h"

namespace wr::app {

bool RunScript::load(const std::string& path) {
    if (path.empty()) return true;
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!loadInputScript(path, commands, &error)) {
        std::fprintf(stderr, "wardround: %s\n", error.c_str());
        return false;
    }
    player_ = ScriptPlayer(std::move(commands));
    return true;
}

bool RunScript::apply(GameSession& session) {
    Engine& engine = session.engine;
    auto dump = [&](const std::string& file) {
        std::string why;
        if (writeStateDump(engine, session.registry, file, &why)) return true;
        std::fprintf(stderr, "wardround: %s\n", why.c_str());
        // Nothing here clears this, so one failed dump marks the whole run.
        dumpFailed_ = true;
        return false;
    };
    // Unscaled time keeps the script moving while the game is paused.
    return player_.apply(engine, engine.time.unscaledTime, dump);
}

}  // namespace wr::app
