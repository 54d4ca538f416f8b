#include "app/script_player.h"

#include "platform/ui/button.h"

namespace wr::app {

namespace {
// Commands written as "2.0" must land on the frame that starts at 2.0 s despite summing.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool ScriptPlayer::apply(Engine& engine, double now,
                         const std::function<bool(const std::string&)>& dump) {
    while (next_ < commands_.size() && commands_[next_].time <= now + kTimeEpsilon) {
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
        case ScriptOp::Goto: engine.log.write("goto: nothing to steer toward " + c.text); break;
        case ScriptOp::Dump: dump(c.text); break;
        case ScriptOp::Quit: return false;
        }
    }
    return true;
}

}  // namespace wr::app
