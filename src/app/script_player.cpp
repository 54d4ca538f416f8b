/*
 * Runs a list of timed commands against the engine, in list order, from a cursor that only moves
 * forward. Most commands finish at once; a goto becomes a small state machine in steering_ that
 * spans frames: press, drag, release, then wait for physics. While it is active, apply calls steer
 * first and holds the remaining commands back. Progress is judged on two clocks, frame time for
 * the timeout and physics time for whether a step has seen the pointer.
 */
#include "app/script_player.h"

#include <cmath>
#include <cstdio>

#include "app/steering.h"
#include "platform/ui/button.h"

namespace wr::app {

namespace {
// Commands written as "2.0" must land on the frame that starts at 2.0 s despite summing.
constexpr double kTimeEpsilon = 1e-6;

// The scene's own lookup wins; otherwise the first object visited with exactly this name is taken
// and later duplicates are ignored. Null when neither matches.
GameObject* findTarget(const Scene& scene, const std::string& pathOrName) {
    if (GameObject* o = scene.find(pathOrName)) return o;
    GameObject* found = nullptr;
    scene.forEachObject([&](GameObject& o) {
        if (!found && o.name() == pathOrName) found = &o;
    });
    return found;
}

std::string twoDecimals(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}
}  // namespace

bool ScriptPlayer::apply(Engine& engine, double now,
                         const std::function<bool(const std::string&)>& dump) {
    if (steering_.active && steer(engine)) return true;  // the goto holds the script back
    while (next_ < commands_.size() && commands_[next_].time <= now + kTimeEpsilon) {
        // The cursor moves before the command runs, so a goto that returns early below is not
        // started again on the next frame.
        const ScriptCommand& c = commands_[next_++];
        InputState& in = engine.input;
        switch (c.op) {
        case ScriptOp::Key: in.setAxis(c.text, c.a); break;
        case ScriptOp::Down: in.pointerPress(c.a, c.b); break;
        case ScriptOp::Move: in.pointerMove(c.a, c.b); break;
        case ScriptOp::Up: in.pointerRelease(); break;
        case ScriptOp::Press: {
            GameObject* o = engine.scene.find(c.text);
            Button* b = o ? o->getComponent<Button>() : nullptr;
            if (b) engine.ui.tap(*b);
            else engine.log.write("press: no button at " + c.text);
            break;
        }
        case ScriptOp::Goto:
            startGoto(engine, c);
            // Steering is inactive here if the goto failed or the player was already close enough;
            // the script then carries on within the same frame.
            if (steering_.active && steer(engine)) return true;
            break;
        case ScriptOp::Dump: dump(c.text); break;
        case ScriptOp::Quit: return false;
        }
    }
    return true;
}

void ScriptPlayer::startGoto(Engine& engine, const ScriptCommand& c) {
    GameObject* target = findTarget(engine.scene, c.text);
    if (!target) {
        engine.log.write("goto: no object named " + c.text);
        return;
    }
    const GameObject* player = engine.scene.findWithTag("Player");
    if (!player) {
        engine.log.write("goto: no object tagged Player to steer toward " + c.text);
        return;
    }
    // No press is made in this case, so there is nothing to release or wait for.
    if (horizontalDistance(player->position(), target->position()) <= c.a) return;  // already there
    steering_ = Steering{};
    steering_.active = true;
    steering_.target = target;
    steering_.name = c.text;
    steering_.radius = c.a;
    steering_.startedAt = engine.time.frameTime;
    // steer compares this with the current physics time; equal values mean that no step has run
    // since the press.
    steering_.pressedAt = engine.time.physicsTime;
    const Vec3 anchor = dragAnchor(engine.input);
    engine.input.pointerPress(anchor.x, anchor.y);
}

// Lets go but leaves steering_ active: steer ends the goto only after physics time has moved past
// releasedAt.
void ScriptPlayer::stopGoto(Engine& engine) {
    engine.input.pointerRelease();
    steering_.released = true;
    steering_.releasedAt = engine.time.physicsTime;
}

// The order of the checks matters: a released goto only waits, and a lost object, arrival or
// timeout each release the pointer before any new drag is made.
bool ScriptPlayer::steer(Engine& engine) {
    if (steering_.released) {
        // A frame without a physics step would leave the joystick state as it was.
        if (engine.time.physicsTime == steering_.releasedAt) return true;
        steering_.active = false;
        return false;
    }
    GameObject* player = engine.scene.findWithTag("Player");
    GameObject* target = steering_.target.get();
    if (!player || !target) {
        engine.log.write("goto: stopped, " + std::string(player ? steering_.name + " is gone" : "the player is gone"));
        stopGoto(engine);
        return true;
    }
    const Vec3 from = player->position();
    const Vec3 to = target->position();
    const float left = horizontalDistance(from, to);
    if (left <= steering_.radius) {
        stopGoto(engine);
        return true;
    }
    // A goto started at 5.0 s gives up on the first frame at or after 25.0 s, give or take the
    // epsilon.
    if (engine.time.frameTime - steering_.startedAt >= kGotoTimeout - kTimeEpsilon) {
        engine.log.write("goto: gave up on " + steering_.name + " after 20 s, " + twoDecimals(left) + " units away");
        stopGoto(engine);
        return true;
    }
    // Until a physics step has seen the press, moving away would anchor the joystick elsewhere.
    if (engine.time.physicsTime == steering_.pressedAt) return true;
    // Worked out afresh each frame from current positions, so the drag follows a moving target and
    // corrects for detours.
    const Vec3 drag = dragPointToward(engine.input, from, to);
    engine.input.pointerMove(drag.x, drag.y);
    return true;
}

}  // namespace wr::app
