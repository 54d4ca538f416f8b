/*
 * Decides at each press whether the pointer belongs to a button or to the game's joystick, and
 * keeps that choice until the pointer comes up. route takes the frame's raw input and works
 * through press, which sets either held_ or driving_, and release, which clears both.
 * followFedPointer draws the same joystick for a pointer that is held in the input state but was
 * not pressed here.
 */
#include "platform/input/pointer_router.h"

#include "platform/input/input_state.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace wr {

// A held button that has dropped out of the layout counts as not under the pointer, so letting go
// of it taps nothing.
bool PointerRouter::overHeld(const std::vector<gfx::PlacedWidget>& placed, float x, float y) const {
    const Button* held = held_.get();
    for (const gfx::PlacedWidget& p : placed)
        if (p.widget.get() == held) return gfx::contains(p.rect, x, y);
    return false;
}

void PointerRouter::press(const RawInput& raw, const std::vector<gfx::PlacedWidget>& placed,
                          InputState& input) {
    if (Button* b = gfx::buttonAt(placed, raw.pointerX, raw.pointerY)) {
        held_ = Ref<Button>(b);
        b->pressedLook = true;
        return;
    }
    driving_ = true;
    fed_ = false;
    input.pointerPress(raw.pointerX, raw.pointerY);
    joystick_ = {true, {raw.pointerX, raw.pointerY}, {raw.pointerX, raw.pointerY}};
}

void PointerRouter::release(const RawInput& raw, const std::vector<gfx::PlacedWidget>& placed,
                            InputState& input, UiSystem& ui) {
    if (Button* b = held_.get()) {
        b->pressedLook = false;
        if (overHeld(placed, raw.pointerX, raw.pointerY)) ui.tap(*b);
    }
    held_ = {};
    if (driving_) {
        // The final position goes in before the release, so the game sees the pointer come up
        // where it ended.
        input.pointerMove(raw.pointerX, raw.pointerY);
        input.pointerRelease();
    }
    driving_ = false;
    joystick_.visible = false;
}

void PointerRouter::route(const RawInput& raw, const std::vector<gfx::PlacedWidget>& placed,
                          InputState& input, UiSystem& ui) {
    // Keys only overwrite the axes when they change, so a scripted axis holds until a key moves.
    if (raw.horizontal != lastHorizontal_) input.setAxis("Horizontal", raw.horizontal);
    if (raw.vertical != lastVertical_) input.setAxis("Vertical", raw.vertical);
    lastHorizontal_ = raw.horizontal;
    lastVertical_ = raw.vertical;

    const bool wasActive = held_.get() != nullptr || driving_;
    // A press and release inside one frame still count: a quick click is a tap.
    if (raw.pointerReleased && wasActive) release(raw, placed, input, ui);
    // The order matters when a finger lifts and lands again in one frame: the release above ends
    // the first touch, and this press starts the second, which then stays held.
    if (raw.pointerDown) press(raw, placed, input);
    if (!raw.pointerHeld) {
        if (held_.get() || driving_) release(raw, placed, input, ui);
        return;
    }
    // After cancel, a pointer that is still down matches neither branch and does nothing until the
    // next press.
    if (Button* b = held_.get()) {
        b->pressedLook = overHeld(placed, raw.pointerX, raw.pointerY);
    } else if (driving_) {
        input.pointerMove(raw.pointerX, raw.pointerY);
        joystick_.knob = {raw.pointerX, raw.pointerY};
    }
}

void PointerRouter::followFedPointer(const InputState& input) {
    if (driving_ || held_.get()) return;
    if (!input.pointerHeld()) {
        if (fed_) joystick_.visible = false;
        fed_ = false;
        return;
    }
    const gfx::Vec2 at{input.pointerPosition().x, input.pointerPosition().y};
    // The ring stays where the fed pointer first appeared and moves only for a new press, while
    // the knob follows on each call.
    if (!fed_ || input.pointerDown()) joystick_.origin = at;
    joystick_.visible = true;
    joystick_.knob = at;
    fed_ = true;
}

void PointerRouter::cancel(InputState& input) {
    if (Button* b = held_.get()) b->pressedLook = false;
    held_ = {};
    if (driving_) input.pointerRelease();
    driving_ = false;
    joystick_.visible = false;
}

}  // namespace wr
