#pragma once
// Plays an input script into the engine: each command at the first frame that starts at or
// after its time.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input_script.h"

namespace wr::app {

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    /// Feeds every command due at `now` (seconds); `dump` writes a state dump to a path and
    /// returns false on failure. Returns false once a quit command ran.
    bool apply(Engine& engine, double now, const std::function<bool(const std::string&)>& dump);
    bool finished() const { return next_ >= commands_.size(); }

private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
};

}  // namespace wr::app
