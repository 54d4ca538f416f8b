#pragma once
// The input script of one run, windowed or headless, with the state dumps it asks for.
#include <string>

#include "app/game_session.h"
#include "app/script_player.h"

namespace wr::app {

class RunScript {
public:
    /// Reads the script at `path` (nothing to do when empty); on a bad script prints one
    /// line and returns false.
    bool load(const std::string& path);
    /// Feeds what is due at the start of this frame; false once the script quits.
    bool apply(GameSession& session);
    /// A dump asked for by the script could not be written (already reported).
    bool dumpFailed() const { return dumpFailed_; }

private:
    ScriptPlayer player_{{}};
    bool dumpFailed_ = false;
};

}  // namespace wr::app
