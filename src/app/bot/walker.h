#pragma once
// The bot's finger on the joystick: presses at the screen centre and drags toward the next
// waypoint of a walk, lets go on arrival, and never moves the pointer in a frame the game could
// not yet have seen the press (the same rules as the input script's goto).
#include <vector>

#include "app/bot/walk_grid.h"
#include "platform/engine/engine.h"

namespace wr::app::bot {

class Walker {
public:
    /// Walks toward `to` along `waypoints`; a new walk replaces the old one.
    void walk(std::vector<Vec3> waypoints);
    /// Stops and lets go.
    void stop(Engine& engine);
    /// One frame: feeds the pointer. `held`: the game holds the player still, so the finger waits.
    void step(Engine& engine, Vec3 player, bool held);

    bool walking() const { return !waypoints_.empty(); }

private:
    void release(Engine& engine);

    std::vector<Vec3> waypoints_;
    bool pressed_ = false;
    double pressedAt_ = -1.0;   // physics time of the press
    double releasedAt_ = -1.0;  // physics time of the release
};

}  // namespace wr::app::bot
