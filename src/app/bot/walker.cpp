#include "app/bot/walker.h"

#include "app/steering.h"

namespace wr::app::bot {

namespace {
constexpr float kWaypointReached = 0.35f;  // units: close enough to turn toward the next one
}

void Walker::walk(std::vector<Vec3> waypoints) { waypoints_ = std::move(waypoints); }

void Walker::stop(Engine& engine) {
    waypoints_.clear();
    release(engine);
}

void Walker::release(Engine& engine) {
    if (!pressed_) return;
    engine.input.pointerRelease();
    pressed_ = false;
    releasedAt_ = engine.time.physicsTime;
}

void Walker::step(Engine& engine, Vec3 player, bool held) {
    while (!waypoints_.empty() && waypoints_.size() > 1 && horizontalDistance(player, waypoints_.front()) <= kWaypointReached)
        waypoints_.erase(waypoints_.begin());
    if (waypoints_.empty() || held) {
        release(engine);  // a held player keeps its walk for when it may go on
        return;
    }
    if (!pressed_) {
        // A release the game has not yet seen would merge with the new press.
        if (engine.time.physicsTime == releasedAt_) return;
        const Vec3 anchor = dragAnchor(engine.input);
        engine.input.pointerPress(anchor.x, anchor.y);
        pressed_ = true;
        pressedAt_ = engine.time.physicsTime;
        return;
    }
    // Until a physics step has seen the press, moving away would anchor the joystick elsewhere.
    if (engine.time.physicsTime == pressedAt_) return;
    const Vec3 drag = dragPointToward(engine.input, player, waypoints_.front());
    engine.input.pointerMove(drag.x, drag.y);
}

}  // namespace wr::app::bot
