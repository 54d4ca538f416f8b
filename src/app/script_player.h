#pragma once
// Plays an input script into the engine: each command at the first frame that starts at or
// after its time.
//
// `goto <object> [radius]` steers the object tagged "Player" the way a person would: it presses
// at the screen centre and, every frame, holds the pointer 100 pixels from there in the needed
// direction (screen right = world +x, screen up = world +z) until the player is within `radius`
// (horizontally) of the object, then lets go and waits for a physics step to
// see the release, so the player has stopped before the next command; after 20 s of game time it gives up with one log
// line. A goto blocks the script: the commands after it run at their own time or as soon as the
// goto has finished, whichever is later.
#include <functional>
#include <string>
#include <vector>

#include "app/steering.h"
#include "platform/engine/engine.h"
#include "platform/core/ref.h"
#include "platform/input/input_script.h"

namespace wr::app {

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    /// Feeds every command due at `now` (seconds) and steers a running goto; `dump` writes a
    /// state dump to a path and returns false on failure. Returns false once a quit command ran.
    bool apply(Engine& engine, double now, const std::function<bool(const std::string&)>& dump);
    bool finished() const { return next_ >= commands_.size() && !steering_.active; }

    /// Game seconds a goto may take before it gives up.
    static constexpr double kGotoTimeout = 20.0;
    /// Pixels between the press point and the pointer while a goto drags.
    static constexpr float kGotoDragPixels = kDragPixels;

private:
    struct Steering {
        bool active = false;
        bool released = false;      // let go; the script goes on once a physics step saw it
        double releasedAt = 0.0;    // physics time when the release went in
        ObjectRef target;
        std::string name;
        float radius = 0.5f;
        double startedAt = 0.0;     // game seconds
        double pressedAt = 0.0;     // physics time when the press went in
    };

    void startGoto(Engine& engine, const ScriptCommand& c);
    /// One frame of a running goto; false once it has finished.
    bool steer(Engine& engine);
    void stopGoto(Engine& engine);

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    Steering steering_;
};

}  // namespace wr::app
